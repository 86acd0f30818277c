-- The peer workload (bench/peers/README.md) on LÖVE: 200 crates in a grid,
-- each moving down by 0.4 units and turning by half a turn, both ease-out
-- bounce, looping; the same rule as make_scene.sh writes for the game.
--   love bench/peers/love CRATE.png FRAMES
-- draws FRAMES frames as fast as it can and quits.

local PIXELS_PER_UNIT = 112.5 -- 720 pixels show 6.4 world units
local crates = {}
local image
local frames = 1

-- Robert Penner's ease-out bounce of a fraction t in [0, 1].
local function outBounce(t)
    if t < 1 / 2.75 then
        return 7.5625 * t * t
    elseif t < 2 / 2.75 then
        t = t - 1.5 / 2.75
        return 7.5625 * t * t + 0.75
    elseif t < 2.5 / 2.75 then
        t = t - 2.25 / 2.75
        return 7.5625 * t * t + 0.9375
    end
    t = t - 2.625 / 2.75
    return 7.5625 * t * t + 0.984375
end

-- The fraction of the current leg of a loop that restarts every `length` seconds.
local function leg(elapsed, length)
    return (elapsed % length) / length
end

local function load(args)
    local file = assert(io.open(args[1], "rb"), "cannot read the crate image " .. tostring(args[1]))
    local bytes = file:read("*a")
    file:close()
    image = love.graphics.newImage(love.filesystem.newFileData(bytes, "crate.png"))
    frames = tonumber(args[2]) or 1
    for i = 0, 199 do
        local c, r = i % 20, math.floor(i / 20)
        crates[#crates + 1] = {
            x = 640 + (-5.32 + 0.56 * c) * PIXELS_PER_UNIT,
            y = 360 - (2.52 - 0.56 * r) * PIXELS_PER_UNIT,
            move = 1.0 + 0.1 * (i % 5),
            turn = 1.5 + 0.1 * (i % 7),
        }
    end
end

function love.run()
    load(love.arg.parseGameArguments(arg))
    local elapsed, drawn = 0, 0
    local half = image:getWidth() / 2
    love.timer.step()
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        elapsed = elapsed + love.timer.step()
        love.graphics.origin()
        love.graphics.clear(0, 0, 0)
        for _, k in ipairs(crates) do
            local y = k.y + 0.4 * PIXELS_PER_UNIT * outBounce(leg(elapsed, k.move))
            local angle = -math.pi * outBounce(leg(elapsed, k.turn)) -- counter-clockwise on screen
            love.graphics.draw(image, k.x, y, angle, 1, 1, half, half)
        end
        love.graphics.present()
        drawn = drawn + 1
        if drawn >= frames then return 0 end
    end
end

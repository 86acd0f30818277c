-- The peer workload (bench/peers/README.md) on LÖVE: COUNT crates in a grid
-- on the sky, each moving down and turning by half a turn, both ease-out
-- bounce, looping; the same rule as make_scene.sh writes for the game.
--   love bench/peers/love image=CRATE.png frames=FRAMES [count=200] [fps=0] [shot=FILE.png]
-- draws FRAMES frames (as fast as it can, or FPS a second) and quits; with
-- shot, the first frame is drawn with the clock at 0 and saved as a PNG.

local PIXELS_PER_UNIT = 112.5 -- 720 pixels show 6.4 world units
local SKY = { 0.53, 0.81, 0.92 }
local crates = {}
local image
local options = { frames = "1", count = "200", fps = "0" }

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
    for _, a in ipairs(args) do
        local key, value = a:match("^(%w+)=(.*)$")
        if key then options[key] = value end
    end
    local file = assert(io.open(options.image or "", "rb"), "cannot read the crate image " .. tostring(options.image))
    local bytes = file:read("*a")
    file:close()
    image = love.graphics.newImage(love.filesystem.newFileData(bytes, "crate.png"))
    local count = tonumber(options.count)
    -- The grid keeps the screen it covers: more crates are smaller.
    local k = math.sqrt(count / 200)
    local cols = math.floor(20 * k + 0.5)
    local rows = math.ceil(count / cols)
    local spacing, scale = 0.56 / k, 0.64 / k * PIXELS_PER_UNIT / image:getWidth()
    for i = 0, count - 1 do
        local c, r = i % cols, math.floor(i / cols)
        crates[#crates + 1] = {
            x = 640 + (c - (cols - 1) / 2) * spacing * PIXELS_PER_UNIT,
            y = 360 - ((rows - 1) / 2 - r) * spacing * PIXELS_PER_UNIT,
            drop = 0.4 / k * PIXELS_PER_UNIT,
            move = 1.0 + 0.1 * (i % 5),
            turn = 1.5 + 0.1 * (i % 7),
            scale = scale,
        }
    end
end

local function save(path)
    love.graphics.captureScreenshot(function(data)
        local out = assert(io.open(path, "wb"), "cannot write " .. path)
        out:write(data:encode("png"):getString())
        out:close()
    end)
end

function love.run()
    load(love.arg.parseGameArguments(arg))
    local frames, fps = tonumber(options.frames), tonumber(options.fps)
    local elapsed, drawn = 0, 0
    local half = image:getWidth() / 2
    love.timer.step()
    local start = love.timer.getTime()
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        elapsed = elapsed + love.timer.step()
        if options.shot then elapsed = 0 end
        love.graphics.origin()
        love.graphics.clear(SKY[1], SKY[2], SKY[3])
        for _, k in ipairs(crates) do
            local y = k.y + k.drop * outBounce(leg(elapsed, k.move))
            local angle = -math.pi * outBounce(leg(elapsed, k.turn)) -- counter-clockwise on screen
            love.graphics.draw(image, k.x, y, angle, k.scale, k.scale, half, half)
        end
        if options.shot and drawn == 0 then save(options.shot) end
        love.graphics.present()
        drawn = drawn + 1
        if drawn >= frames then return 0 end
        -- Paced by the clock: each frame waits for its own moment, so that a
        -- late frame does not push back the ones after it.
        if fps > 0 then
            local wait = start + drawn / fps - love.timer.getTime()
            if wait > 0 then love.timer.sleep(wait) end
        end
    end
end

-- The peer workload's window: 1280x720, no vsync, as the game's benchmark runs.
function love.conf(t)
    t.identity = "housebuild-peer"
    t.window.title = "Peer workload"
    t.window.width = 1280
    t.window.height = 720
    t.window.vsync = 0
    t.modules.joystick = false
    t.modules.physics = false
end

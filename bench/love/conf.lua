-- The same window as the engine's benchmarks: 1280 x 768, no vsync.
function love.conf(t)
    t.window.title = "bunnymark (love)"
    t.window.width = 1280
    t.window.height = 768
    t.window.vsync = 0
    t.window.resizable = false
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end

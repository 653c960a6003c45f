-- The bunnymark of bench/bunnymark.cpp for LOVE: N pictures that fall and bounce, drawn one
-- love.graphics.draw each (LOVE batches them itself). Prints one line a case, as bench/compare
-- reads it. Arguments: [count N] [size S].
local W, H = 1280, 768
local warmUpFrames, measuredFrames = 30, 300

local state = 12345
local function random01()
    state = (state * 1664525 + 1013904223) % 4294967296
    return math.floor(state / 256) / 16777216
end

local function picture(size)
    local data = love.image.newImageData(size, size)
    local r = size / 2
    data:mapPixel(function(x, y)
        if size == 1 then return 1, 1, 1, 1 end
        local dx, dy = x + 0.5 - r, y + 0.5 - r
        local coverage = math.min(1, math.max(0, r - math.sqrt(dx * dx + dy * dy)))
        return 1, 1, 1, coverage
    end)
    return love.graphics.newImage(data)
end

local function runCase(count, size)
    local image = picture(size)
    local maxX, maxY = W - size, H - size
    local x, y, vx, vy = {}, {}, {}, {}
    for i = 1, count do
        x[i] = random01() * maxX
        y[i] = random01() * maxY
        vx[i] = random01() * 10 - 5
        vy[i] = random01() * 10 - 5
    end
    local times = {}
    local last = love.timer.getTime()
    for frame = 1, warmUpFrames + measuredFrames do
        love.event.pump()
        for _ in love.event.poll() do end
        for i = 1, count do
            local bx, by = x[i] + vx[i], y[i] + vy[i]
            local bvx, bvy = vx[i], vy[i] - 0.5
            if bx > maxX then bvx = -bvx; bx = maxX elseif bx < 0 then bvx = -bvx; bx = 0 end
            if by < 0 then
                bvy = -bvy * 0.85; by = 0
                if random01() > 0.5 then bvy = bvy + random01() * 6 end
            elseif by > maxY then
                bvy = 0; by = maxY
            end
            x[i], y[i], vx[i], vy[i] = bx, by, bvx, bvy
        end
        love.graphics.origin()
        love.graphics.clear(0, 0, 0, 1)
        -- The engine's y runs up; LOVE's runs down.
        for i = 1, count do love.graphics.draw(image, x[i], H - size - y[i]) end
        love.graphics.present()
        local now = love.timer.getTime()
        if frame > warmUpFrames then times[#times + 1] = (now - last) * 1000 end
        last = now
    end
    table.sort(times)
    io.write(string.format("love count=%d size=%d median_ms=%.3f\n", count, size, times[math.floor(#times / 2) + 1]))
    io.flush()
    image:release()
end

function love.run()
    local counts, sizes = {1000, 10000, 50000}, {1, 32}
    local args = arg or {}
    for i = 1, #args - 1 do
        if args[i] == "count" then counts = {tonumber(args[i + 1])} end
        if args[i] == "size" then sizes = {tonumber(args[i + 1])} end
    end
    love.graphics.setBlendMode("alpha", "alphamultiply")
    for _, size in ipairs(sizes) do
        for _, count in ipairs(counts) do runCase(count, size) end
    end
    return function() return 0 end
end

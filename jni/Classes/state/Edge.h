#pragma once

#include "engine/Geometry.h"
#include "engine/Object.h"

/// One wall segment of a maze. Both ends are fractions of the maze picture's width and height,
/// measured from the picture's centre (x to the right, y upwards).
class Edge : public engine::Object {
public:
    static engine::Ref<Edge> create(engine::Vec2 startPoint, engine::Vec2 endPoint);

    bool init(engine::Vec2 startPoint, engine::Vec2 endPoint);

    engine::Vec2 startPoint;
    engine::Vec2 endPoint;
};

/*
 * Makes wall segments and stores both ends as given, without sorting or scaling them.
 */
#include "Edge.h"

engine::Ref<Edge> Edge::create(engine::Vec2 startPoint, engine::Vec2 endPoint)
{
    return engine::makeInitialised<Edge>(startPoint, endPoint);
}

bool Edge::init(engine::Vec2 startPoint, engine::Vec2 endPoint)
{
    this->startPoint = startPoint;
    this->endPoint = endPoint;
    return true;
}

/*
 * Sets up a maze record: the name and picture go to BaseItem first, and the walls are stored only
 * if that succeeds.
 */
#include "Maze.h"

#include <utility>

engine::Ref<Maze> Maze::create(const std::string& name, const std::string& imageName,
                               std::vector<engine::Ref<Edge>> edges)
{
    return engine::makeInitialised<Maze>(name, imageName, std::move(edges));
}

bool Maze::init(const std::string& name, const std::string& imageName, std::vector<engine::Ref<Edge>> edges)
{
    if (!BaseItem::init(name, imageName)) return false;
    // Moved, since the by-value parameter is this call's own list.
    this->edges = std::move(edges);
    return true;
}

std::string Maze::getInGameImageName() const { return imagePath("Minigames/PillMaze/%s.png"); }

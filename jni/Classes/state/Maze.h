#pragma once

#include <vector>

#include "BaseItem.h"
#include "Edge.h"

/// One maze of the pill-maze mini-game: its picture and its walls, in table order.
class Maze : public BaseItem {
public:
    static engine::Ref<Maze> create(const std::string& name, const std::string& imageName,
                                    std::vector<engine::Ref<Edge>> edges);

    bool init(const std::string& name, const std::string& imageName, std::vector<engine::Ref<Edge>> edges);

    std::string getInGameImageName() const override;

    std::vector<engine::Ref<Edge>> edges;
};

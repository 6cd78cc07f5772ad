#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace talon {

class Engine;

/// The ground as the window draws it, for what a player can see over it: the level's shapes
/// tagged "Terrain" (the flat play area and the hills, ridge, cliff and rocks standing on it),
/// each the box its surface renderer is drawn to fill, turned about the vertical only. Past the
/// play area the window's land only rises, and everything the quests use lies on the play area,
/// so a sight line between two things there never meets it. Heights only: nothing collides here.
class DrawnGround {
public:
    /// One drawn shape: its middle, turn about the vertical and half extents (metres).
    struct Block {
        Vec3 centre{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 half{0};
    };

    /// The drawn "Terrain" shapes of the loaded scenes; empty when there are none.
    static DrawnGround read(const Engine& engine);

    void add(Block block) { blocks_.push_back(block); }
    bool empty() const { return blocks_.empty(); }

    /// Height of the drawn ground at (x, z); the lowest float where nothing is drawn.
    float height(float x, float z) const;
    /// Whether the straight line from `from` to `to` stays above every drawn shape.
    bool clearSight(Vec3 from, Vec3 to) const;

private:
    std::vector<Block> blocks_;
};

}  // namespace talon

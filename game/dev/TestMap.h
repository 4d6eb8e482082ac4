#pragma once
// Plays a stage straight away: with `mapData` set, the song of that stage's name starts in free
// play and the battle scene loads at once. For a developer's test scene.
#include <memory>

#include "game/state/scene/SingletonComponent.h"

namespace bb {

class MapData;

class TestMap : public SingletonComponent<TestMap> {
public:
    std::shared_ptr<MapData> mapData;

protected:
    void Start() override;
};

}  // namespace bb

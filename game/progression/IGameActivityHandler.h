#pragma once
// A receiver of activities from the bus. Each handler class declares the kinds it accepts
// (HandleActivity, one static declaration per class); the bus hands it every pending activity
// of those kinds once, at its per-frame dispatch.
//
//   class AchievementEventHandler : public eng::Component, public IGameActivityHandler {
//       static inline const HandleActivityAttribute kinds =
//           HandleActivityAttribute::Of<GameFinishedActivity, GameOverActivity, AnimationActionActivity>();
//       const HandleActivityAttribute& HandleActivity() const override { return kinds; }
//       void Handle(const std::shared_ptr<IGameActivity>& activity) override;
//       void Start() override { GameActivityCenter::Instance->Register(this); }
//       void OnDestroy() override { Dispose(); }
//   };
#include <memory>
#include <string>
#include <typeinfo>

#include "game/progression/GameActivity.h"
#include "game/progression/HandleActivityAttribute.h"
#include "game/progression/IGameActivity.h"

namespace bb {

class IGameActivityHandler {
public:
    // A handler that goes is taken off the bus, so it is never called after it is gone.
    virtual ~IGameActivityHandler();

    // Made once, a random id, when the handler is constructed.
    virtual const std::string& Id() const { return id_; }
    virtual void Handle(const std::shared_ptr<IGameActivity>& activity) = 0;
    // The declaration of the handler's class.
    virtual const HandleActivityAttribute& HandleActivity() const = 0;

    // Unregisters from the bus; safe when not registered or when there is no bus.
    void Dispose();

    std::string ClassName() const { return SimpleTypeName(typeid(*this)); }

protected:
    IGameActivityHandler() : id_(GameActivity::NewGuid()) {}
    IGameActivityHandler(const IGameActivityHandler&) = delete;
    IGameActivityHandler& operator=(const IGameActivityHandler&) = delete;

private:
    std::string id_;
};

}  // namespace bb

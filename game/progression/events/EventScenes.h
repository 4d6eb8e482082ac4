#pragma once
// The event scenes: one per built-in event, named by the event's id, carrying its catalogue
// (content "catalogue/events/..."), which the level state takes over as the scene wakes.
#include <string>

namespace bb {

class EventController;

class EventScenes {
public:
    EventScenes() = delete;

    // The built-in event: its scene (the event id) and its catalogue.
    static constexpr const char* kBuiltInEvent = "EventLanternNights";
    static constexpr const char* kBuiltInCatalogue = "catalogue/events/lantern-nights";

    static void Register();
    // The event screen over the catalogue at `cataloguePath`; a catalogue that is missing or
    // names no event leaves the level state without one, and the screen says so.
    static EventController* Build(const std::string& cataloguePath);
};

}  // namespace bb

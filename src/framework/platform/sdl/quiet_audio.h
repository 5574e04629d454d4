// The sound libraries under SDL report a missing or busy sound card on
// standard error at every start. Those lines are for whoever debugs the
// sound: they show only when VELMORA_DEBUG_AUDIO is set (and not "0").
#pragma once

namespace qf::platform {

// True when VELMORA_DEBUG_AUDIO asks for the sound libraries' messages.
bool audioDebugRequested();

// Sets SDL's own audio messages to be shown or not as debugging asks.
void setSdlAudioLogging();

// While it lives, standard error goes nowhere, unless debugging asks for
// the messages; it covers only calls into the sound libraries, made before
// the game's own threads start.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace qf::platform

/*
 * Turns the command line into an AppOptions and holds the help text that describes it.
 * ParseOptions walks the arguments once from left to right, copies what it recognises into the
 * options, and gives up at the first bad argument with a sentence in error. Whether a scene or a
 * music file exists comes out only later, during the run. Combinations are not checked here
 * either: Run picks the opening scene, where --scene outranks --quit-on-battle, then
 * --import-song, then --record-beats. Text and parser are not linked, so a new option has to be
 * added to both by hand.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>

#include "game/screens/popups/PopupPanels.h"

namespace app {

// Adjacent pieces join into one string literal, so the pointer stays valid for the whole program
// and must not be freed. The last line ends in a newline too.
const char* UsageText() {
    return "Usage: beatbout [options]\n"
           "\n"
           "  --headless        run without a window or audio device, on a fixed 60 Hz clock,\n"
           "                    as fast as the machine allows\n"
           "  --frames N        quit after N frames\n"
           "  --quit-on-battle  open on the battle (unless --scene names another scene) and quit\n"
           "                    after its first frame (with --headless: how long start-up\n"
           "                    takes, e.g. under `time`)\n"
           "  --data-dir DIR    keep saves and settings in DIR instead of the user data folder\n"
           "  --screenshot FILE write the last frame to FILE as PNG (in a window too)\n"
           "  --pref KEY=VALUE  change a stored setting as the program quits (a whole number,\n"
           "                    a number or a text)\n"
           "  --open-settings   open the settings panel as soon as the first scene allows (in a\n"
           "                    song, through its pause panel); for tests and screenshots\n"
           "  --popup NAME      show a popup over the first scene, for tests and screenshots:\n"
           "                    rate, wrong, exit (Escape shows it again; yes quits) or notice\n"
           "  --pack-server URL fetch the songs that are not built in from this pack server\n"
           "                    (its manifest.json and archives; plain http for 127.0.0.1 and\n"
           "                    localhost only); else BEATBOUT_PACK_SERVER or the stored\n"
           "                    \"pack_server_url\"\n"
           "  --pack-cellular   act as if on mobile data: a pack download asks first\n"
           "  --scene NAME      open the scene NAME instead of Home, for tests and screenshots:\n"
           "                    Home, ModeSelect2, Game...\n"
           "  --check-content   check the built content (every stage's music, every singer, every\n"
           "                    song's stage and charts) and quit: one line per problem on\n"
           "                    standard output, exit status 0 when there is none, else 1\n"
           "  --import-song FILE make a song of a music file (.mp3 or .wav, 5 s to 10 min): its\n"
           "                    beats become a chart, the song joins free play, and the\n"
           "                    singer panel opens to play it; a file that cannot be used is\n"
           "                    named on standard error and the exit status is 1 (a run with\n"
           "                    --frames lasts at least until the outcome is known)\n"
           "  --record-beats SONG_ID record the beat times of a song (built in, or a music file\n"
           "                    <data folder>/MusicData/SONG_ID.mp3 or .wav) with the beat\n"
           "                    tracker while it plays, and save them as SONG_ID.dat in the\n"
           "                    data folder; the run ends when the song does, telling the count\n"
           "                    and the file on standard output (or why not on standard error,\n"
           "                    exit status 1)\n"
           "  --help            show this text\n"
           "\n"
           "Environment:\n"
           "  BEATBOUT_REMOTE_CONFIG_URL  address of the remote configuration document (JSON\n"
           "                    key/value texts; https, or http to this machine); else the\n"
           "                    stored setting remote_config_url; neither: off\n";
}

// args must not hold the program's name: the loop starts at index 0 and would refuse it as an
// unknown option. A repeated option overwrites its earlier value, except --pref, which adds
// another entry. error is written only on failure, so read it only when nullopt comes back.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the next argument, so the loop does not read the value as an option. It
        // takes whatever follows, dashes or not: "--scene --headless" sets the scene to
        // "--headless" and leaves headless off. The pointer refers into args.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--pack-server") {
            const std::string* v = value("--pack-server");
            if (!v) return std::nullopt;
            // rfind with position 0 can match only at the very start, which makes this a
            // starts-with test. It is case-sensitive, and an empty value fails it too.
            if (v->rfind("https://", 0) != 0 && v->rfind("http://", 0) != 0) {
                error = "--pack-server needs an http or https address, not '" + *v + "'";
                return std::nullopt;
            }
            o.packServer = *v;
        } else if (a == "--pack-cellular") {
            o.packCellular = true;
        } else if (a == "--open-settings") {
            o.openSettings = true;
        } else if (a == "--quit-on-battle") {
            o.quitOnBattle = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            long long n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // The whole text must be the number: "12x" stops at the x, while "" and a value too
            // large for long long give an error code. from_chars takes no leading plus, so "+5" is
            // refused. "-1" parses but n < 0 turns it away, which keeps -1 for the default that
            // means no limit; 0 is accepted.
            if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty dataDir stands for an option not given, so accepting "" would drop the
            // request without a word. --screenshot, --scene, --import-song and --record-beats
            // refuse it for the same reason.
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshot = *v;
        } else if (a == "--pref") {
            const std::string* v = value("--pref");
            if (!v) return std::nullopt;
            const size_t eq = v->find('=');
            // The split is at the first '=': "a=b=c" stores "b=c" under a, and "a=" stores an
            // empty text. "=x" has no key and "x" has no '=', so both are refused. SetPrefs
            // chooses the value's type later.
            if (eq == 0 || eq == std::string::npos) {
                error = "--pref needs KEY=VALUE, not '" + *v + "'";
                return std::nullopt;
            }
            o.prefs.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
            o.scene = *v;
        } else if (a == "--import-song") {
            const std::string* v = value("--import-song");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--import-song needs a music file";
                return std::nullopt;
            }
            o.importSong = *v;
        } else if (a == "--record-beats") {
            const std::string* v = value("--record-beats");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--record-beats needs a song id";
                return std::nullopt;
            }
            o.recordBeats = *v;
        } else if (a == "--popup") {
            const std::string* v = value("--popup");
            if (!v) return std::nullopt;
            const auto& names = bb::PopupPanels::PreviewNames();
            // The names come from PopupPanels but the message below spells them out, so a new
            // popup needs that sentence and the usage text changed as well.
            if (std::find(names.begin(), names.end(), *v) == names.end()) {
                error = "--popup needs rate, wrong, exit or notice, not '" + *v + "'";
                return std::nullopt;
            }
            o.popup = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app

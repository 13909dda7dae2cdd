/*
 * Turns the argument list into a CommandLine in one left-to-right pass, then checks the rules that
 * span several options. Options with a value go through two lambdas, which consume the following
 * argument and, for numbers, hand it to ParseNumber. The first problem ends the parse with false
 * and a message, and options met before it have already changed the caller's struct.
 */
#include "app/command_line.h"

#include <charconv>

#include "core/level_database.h"

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character it cannot use, so its success alone would let "12x"
    // through as 12; requiring ptr to reach the end refuses it. Empty text, a leading space and a
    // value too large for T fail too.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string CommandLineUsage() {
    return "usage: artillery [--headless | --offscreen] [--scene NAME] [--frames N] [--seconds S]\n"
           "                 [--seed N] [--data-dir DIR] [--content-dir DIR] [--level N]\n"
           "                 [--screenshot FILE] [--autoplay] [--record FILE] [--replay FILE]\n"
           "                 [--stats] [--width W --height H] [--fullscreen] [--list-notifications]\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the element, not to the index: after value() advances i, arg still names the
        // option, so a message reads "--frames: not a number: abc".
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Takes the next argument as it stands, even one that starts with dashes; the
            // increment keeps the loop from reading it again as an option.
            into = args[++i];
            return true;
        };
        auto number = [&](auto& into) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseNumber(text, into)) {
                error = arg + ": not a number: " + text;
                return false;
            }
            return true;
        };
        if (arg == "--headless") {
            out.host = HostKind::Headless;
        } else if (arg == "--offscreen") {
            out.host = HostKind::Offscreen;
        } else if (arg == "--scene") {
            if (!value(out.scene)) return false;
        } else if (arg == "--frames") {
            // Parsed into a local so that out.frames stays unset on failure. Unset means no frame
            // limit, while 0 is a limit that ends the run before its first frame.
            int64_t frames = 0;
            if (!number(frames)) return false;
            if (frames < 0) {
                error = "--frames must not be negative";
                return false;
            }
            out.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!number(seconds)) return false;
            if (seconds < 0) {
                error = "--seconds must not be negative";
                return false;
            }
            out.seconds = seconds;
        } else if (arg == "--seed") {
            if (!number(out.seed)) return false;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--content-dir") {
            if (!value(out.contentDir)) return false;
        } else if (arg == "--level") {
            int level = 0;
            if (!number(level)) return false;
            if (level < 1 || level > LevelDatabase::HIGHEST_LEVEL) {
                error = "--level must be from 1 to " + std::to_string(LevelDatabase::HIGHEST_LEVEL) +
                        ": " + std::to_string(level);
                return false;
            }
            out.level = level;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--record") {
            if (!value(out.record)) return false;
        } else if (arg == "--replay") {
            if (!value(out.replay)) return false;
        } else if (arg == "--stats") {
            out.stats = true;
        } else if (arg == "--list-notifications") {
            out.listNotifications = true;
        } else if (arg == "--width") {
            if (!number(out.width)) return false;
        } else if (arg == "--height") {
            if (!number(out.height)) return false;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help also returns false; the empty message is how main tells it from a bad argument
            // and exits with 0.
            error = "";
            return false;
        } else {
            error = "unknown argument: " + arg;
            return false;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (out.width <= 0 || out.height <= 0) {
        error = "--width and --height must be positive";
        return false;
    }
    if (!out.record.empty() && !out.replay.empty()) {
        error = "--record and --replay cannot be combined";
        return false;
    }
    return true;
}

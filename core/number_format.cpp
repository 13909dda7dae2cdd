#include "core/number_format.h"

#include <cstdio>

namespace Assets::Scripts::Utils {

std::string FormatFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", double(value));
    std::string text = buffer;
    // Large and tiny values switch to an exponent, written "1E+07".
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace Assets::Scripts::Utils

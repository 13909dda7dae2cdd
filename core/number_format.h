#pragma once
// Numbers as the interface writes them.

#include <string>

namespace Assets::Scripts::Utils {

/// A float in general format: up to seven significant digits, no trailing
/// zeros, a point as decimal separator ("0", "2.3", "12.5", "100").
std::string FormatFloat(float value);

}  // namespace Assets::Scripts::Utils

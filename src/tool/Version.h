#pragma once
// The application's version, as the build gives it.
namespace KTool {

inline const char* ApplicationVersion() {
#ifdef LIFELINE_VERSION
    return LIFELINE_VERSION;
#else
    return "0.0.0";
#endif
}

} // namespace KTool

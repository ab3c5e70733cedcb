#pragma once
// The app's utility library: static helpers grouped by topic as nested classes of UtilityTool, each defined
// in its own header (UtilityTool::PathUtility in app/utility/PathUtility.h, and so on).

class UtilityTool {
public:
    UtilityTool() = delete;

    class PathUtility;
    class StringUtility;
    class FileUtility;
    class HashUtility;
    class StashUtility;
    class TimeUtility;
    class PlatformUtility;
    // Helpers that act on widgets, the scene clock or scene loading live with those parts of the engine.
    class UIUtility;
    class ScenesUtility;
};

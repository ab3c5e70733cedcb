#pragma once
// A game's best score: an integer preference (default 0) replaced only by a strictly higher score.
#include <string>

class BestScore {
public:
    BestScore() = delete;

    static constexpr const char* kDefaultFormat = "历史最佳：{0}";

    /// Stores `score` under `key` when it is strictly higher than the stored best; returns the best after.
    /// Without stored preferences the score itself is the best.
    static int Record(const std::string& key, int score);
    /// The stored best (0 when none).
    static int Get(const std::string& key);
    /// `format` with "{0}" replaced by `best`.
    static std::string Text(int best, const std::string& format = kDefaultFormat);
};

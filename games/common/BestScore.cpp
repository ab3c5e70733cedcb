/*
 * Keeps best scores in the app's preferences and works without them: Record then returns the given
 * score and Get returns 0.
 */
#include "games/common/BestScore.h"

#include "app/core/App.h"
#include "engine/storage/Preferences.h"

int BestScore::Record(const std::string& key, int score) {
    lt::Preferences* prefs = App().prefs;
    if (!prefs) return score;
    const int best = prefs->getInt(key, 0);
    if (score > best) {
        prefs->setInt(key, score);
        return score;
    }
    return best;
}

int BestScore::Get(const std::string& key) { return App().prefs ? App().prefs->getInt(key, 0) : 0; }

std::string BestScore::Text(int best, const std::string& format) {
    std::string out = format;
    const std::string value = std::to_string(best);
    // The search resumes after the inserted digits, so each {0} in the format is replaced once.
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}

#pragma once
// The ball game's stored data: the preference helper, the player's coins, high score and level, the 20
// skins with their cage locks and purchase, the run statics, and the object pools. The singletons live
// until the course is left (GameResets), then load again from the stored preferences.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lt {
class SceneObject;
}

/// Stored preferences of the game; booleans are the strings "true" and "false".
class BallRescuePrefs {
public:
    BallRescuePrefs() = delete;
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);

    static constexpr const char* COINS = "BallRescue_COINS";
    static constexpr const char* SCORE = "BallRescue_SCORE";
    static constexpr const char* CURRENT_LEVEL = "BallRescue_CURRENT_LEVEL";
    static constexpr const char* CURRENT_CAR = "BallRescue_CURRENT_CAR";
    static constexpr const char* LOCKED = "BallRescue_LOCKED";
    static constexpr const char* LOCKED_NUM = "BallRescue_LOCKED_NUM";
};

/// Coins, high score and current level (0-based); setting one stores it.
class BallRescuePlayer {
public:
    static BallRescuePlayer& Instance();
    static void Reset();

    int Coins() const { return coins; }
    void SetCoins(int v);
    void AddCoins(int num) { SetCoins(coins + num); }
    int HighScore() const { return highscore; }
    void SetHighScore(int v);
    /// Stores `score` as the high score when strictly higher; true when it was.
    bool OfferScore(int score);
    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int v);

private:
    BallRescuePlayer();
    int coins = 0, highscore = 0, currentLevel = 0;
};

/// One skin; setting Locked or LockedNum stores it.
class BallRescueCarData {
public:
    int id = 0;
    int price = 2; ///< unused: a purchase costs BallRescueRules::kSkinPrice
    bool Locked() const { return locked; }
    void SetLocked(bool v);
    int LockedNum() const { return lockedNum; }
    void SetLockedNum(int v);

private:
    friend class BallRescueCarManager;
    bool locked = true;
    int lockedNum = 3;
};

class BallRescueCarManager {
public:
    static BallRescueCarManager& Instance();
    static void Reset();

    std::vector<BallRescueCarData> cars;
    BallRescueCarData* currentCar = nullptr;
    BallRescueCarData* nextCar = nullptr; ///< the skin waiting in the cage; null when every skin is won
    BallRescueCarData* tryOnCar = nullptr;

    /// The locked skin with the highest id among 19..1, or none.
    void SetNextCar();
    void SelectCar(int id);
    /// Unlocks a locked skin for the price; false (and nothing spent) when it is unlocked already or the
    /// coins do not reach.
    bool Buy(int id);
    /// Whether the skin can be bought now (locked and enough coins).
    bool CanBuy(int id) const;
    BallRescueCarData* Car(int id);

private:
    BallRescueCarManager();
};

/// A named pool of copies of a template object.
struct BallRescueObjectPool {
    std::string Name;
    lt::Handle<lt::SceneObject> PoolTemplate;
    int MaxCount = 20;
    std::deque<lt::Handle<lt::SceneObject>> InstanceList;

    static void describeRecord(lt::RecordBuilder<BallRescueObjectPool>& t);
};

class BallRescuePoolManager {
public:
    static BallRescuePoolManager& Instance();
    static void Reset();

    /// Forgets every copy and takes the pools of this scene's configuration.
    void InitAllPool(const std::vector<BallRescueObjectPool>& config);
    /// The first inactive copy, else a new one (destroying the oldest when the pool is full); the caller
    /// shows it. Null (and a log line) for a name without a pool.
    lt::SceneObject* GetObject(const std::string& name, lt::SceneObject* parent = nullptr);
    void HideObject(lt::SceneObject* object);
    const BallRescueObjectPool* Pool(const std::string& name) const;

private:
    std::map<std::string, BallRescueObjectPool> poolDict;
};

/*
 * Keeps the ball game's progress in memory and writes each change straight to the preferences. The
 * player, skin and pool managers are made on first use, reading what was stored, and are dropped
 * by Reset. A purchase joins two of them: the skin manager checks and unlocks the skin while the
 * player's coins pay for it. The pools are not stored; they must be filled by InitAllPool before
 * objects can be fetched from them.
 */
#include "games/BallRescue/BallRescueData.h"

#include "app/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "games/BallRescue/BallRescueRules.h"

#include <memory>

// Without a preference store, reads give the default and writes are dropped, so the game still
// runs but keeps nothing.
int BallRescuePrefs::GetInt(const std::string& key, int defaultValue) {
    return App().prefs ? App().prefs->getInt(key, defaultValue) : defaultValue;
}
void BallRescuePrefs::SetInt(const std::string& key, int value) {
    if (App().prefs) App().prefs->setInt(key, value);
}
bool BallRescuePrefs::GetBool(const std::string& key, bool defaultValue) {
    // The key is tested first so that a missing value gives the default; a stored text other than
    // "true" reads as false.
    if (!App().prefs || !App().prefs->hasKey(key)) return defaultValue;
    return App().prefs->getString(key) == "true";
}
void BallRescuePrefs::SetBool(const std::string& key, bool value) {
    if (App().prefs) App().prefs->setString(key, value ? "true" : "false");
}

namespace {
// The instance sits in a function-local static, so it is built on demand and can be thrown away
// again, which a plain static object could not be.
std::unique_ptr<BallRescuePlayer>& playerSlot() {
    static std::unique_ptr<BallRescuePlayer> p;
    return p;
}
std::unique_ptr<BallRescueCarManager>& carSlot() {
    static std::unique_ptr<BallRescueCarManager> c;
    return c;
}
std::unique_ptr<BallRescuePoolManager>& poolSlot() {
    static std::unique_ptr<BallRescuePoolManager> p;
    return p;
}
} // namespace

BallRescuePlayer::BallRescuePlayer()
    : coins(BallRescuePrefs::GetInt(BallRescuePrefs::COINS)), highscore(BallRescuePrefs::GetInt(BallRescuePrefs::SCORE)),
      currentLevel(BallRescuePrefs::GetInt(BallRescuePrefs::CURRENT_LEVEL)) {}

BallRescuePlayer& BallRescuePlayer::Instance() {
    if (!playerSlot()) playerSlot().reset(new BallRescuePlayer());
    return *playerSlot();
}
// Ends the life of the object behind earlier Instance() references, so do not hold one across a
// reset. The stored values stay and are read by the next Instance().
void BallRescuePlayer::Reset() { playerSlot().reset(); }

void BallRescuePlayer::SetCoins(int v) {
    // Coins do not go below zero: adding -5 to 3 coins stores 0.
    coins = v < 0 ? 0 : v;
    BallRescuePrefs::SetInt(BallRescuePrefs::COINS, coins);
}
// Stores the value even when it is lower; go through OfferScore to keep a record.
void BallRescuePlayer::SetHighScore(int v) {
    highscore = v;
    BallRescuePrefs::SetInt(BallRescuePrefs::SCORE, v);
}
bool BallRescuePlayer::OfferScore(int score) {
    if (score <= highscore) return false;
    SetHighScore(score);
    return true;
}
void BallRescuePlayer::SetCurrentLevel(int v) {
    currentLevel = v;
    BallRescuePrefs::SetInt(BallRescuePrefs::CURRENT_LEVEL, v);
}

void BallRescueCarData::SetLocked(bool v) {
    locked = v;
    // Each skin has its own key, the prefix followed by the id, such as "BallRescue_LOCKED7".
    BallRescuePrefs::SetBool(BallRescuePrefs::LOCKED + std::to_string(id), v);
}
void BallRescueCarData::SetLockedNum(int v) {
    lockedNum = v < 0 ? 0 : v;
    BallRescuePrefs::SetInt(BallRescuePrefs::LOCKED_NUM + std::to_string(id), lockedNum);
}

BallRescueCarManager::BallRescueCarManager() {
    // Sized once, here: currentCar, nextCar and tryOnCar point into this vector, so adding or
    // removing elements later would leave them dangling.
    cars.resize(BallRescueRules::kSkinCount);
    for (int i = 0; i < BallRescueRules::kSkinCount; ++i) {
        BallRescueCarData& c = cars[std::size_t(i)];
        c.id = i;
        // The fields are filled directly rather than through the setters, which would write every
        // default back to the preferences. An unknown skin starts locked with a count of 3.
        c.locked = BallRescuePrefs::GetBool(BallRescuePrefs::LOCKED + std::to_string(i), true);
        c.lockedNum = BallRescuePrefs::GetInt(BallRescuePrefs::LOCKED_NUM + std::to_string(i), 3);
    }
    // The first skin must be open, since it is the fallback choice below and SetNextCar does not
    // consider it.
    if (cars[0].locked) cars[0].SetLocked(false);
    int id = BallRescuePrefs::GetInt(BallRescuePrefs::CURRENT_CAR, 0);
    // A stored id outside the list, or a skin that is still locked, falls back to the first skin.
    if (id < 0 || id >= BallRescueRules::kSkinCount || cars[std::size_t(id)].locked) id = 0;
    currentCar = &cars[std::size_t(id)];
    SetNextCar();
}

BallRescueCarManager& BallRescueCarManager::Instance() {
    if (!carSlot()) carSlot().reset(new BallRescueCarManager());
    return *carSlot();
}
void BallRescueCarManager::Reset() { carSlot().reset(); }

void BallRescueCarManager::SetNextCar() {
    nextCar = nullptr;
    // Counts down from the last skin and stops before 0: with 3 and 7 locked, 7 is chosen.
    for (int i = BallRescueRules::kSkinCount - 1; i >= 1; --i)
        if (cars[std::size_t(i)].locked) {
            nextCar = &cars[std::size_t(i)];
            return;
        }
}

// Checks the range but not the lock, so a caller must make sure the skin is open; a locked one
// would be stored but replaced by skin 0 at the next load.
void BallRescueCarManager::SelectCar(int id) {
    BallRescueCarData* c = Car(id);
    if (!c) return;
    BallRescuePrefs::SetInt(BallRescuePrefs::CURRENT_CAR, id);
    currentCar = c;
}

BallRescueCarData* BallRescueCarManager::Car(int id) {
    return id >= 0 && id < int(cars.size()) ? &cars[std::size_t(id)] : nullptr;
}

bool BallRescueCarManager::CanBuy(int id) const {
    return id >= 0 && id < int(cars.size()) && cars[std::size_t(id)].locked &&
           BallRescuePlayer::Instance().Coins() >= BallRescueRules::kSkinPrice;
}

bool BallRescueCarManager::Buy(int id) {
    if (!CanBuy(id)) return false;
    BallRescueCarData& c = cars[std::size_t(id)];
    c.SetLocked(false);
    // CanBuy has made sure the coins reach, so the clamp at zero in SetCoins cannot swallow part
    // of the price.
    BallRescuePlayer::Instance().AddCoins(-BallRescueRules::kSkinPrice);
    // If the skin in the cage was the one bought, another locked one has to take its place. Buying
    // does not select the skin.
    if (nextCar == &c) SetNextCar();
    return true;
}

void BallRescueObjectPool::describeRecord(lt::RecordBuilder<BallRescueObjectPool>& t) {
    t.field("Name", &BallRescueObjectPool::Name)
        .field("PoolTemplate", &BallRescueObjectPool::PoolTemplate)
        .field("MaxCount", &BallRescueObjectPool::MaxCount);
}

BallRescuePoolManager& BallRescuePoolManager::Instance() {
    if (!poolSlot()) poolSlot().reset(new BallRescuePoolManager());
    return *poolSlot();
}
void BallRescuePoolManager::Reset() { poolSlot().reset(); }

// Takes over the settings but not the InstanceList, so each pool starts empty. When two entries
// share a name, the later one wins.
void BallRescuePoolManager::InitAllPool(const std::vector<BallRescueObjectPool>& config) {
    poolDict.clear();
    for (const BallRescueObjectPool& p : config) {
        BallRescueObjectPool copy;
        copy.Name = p.Name;
        copy.PoolTemplate = p.PoolTemplate;
        // At least 1, because GetObject removes the front copy when the pool is full; with 0 it
        // would do so on an empty list.
        copy.MaxCount = p.MaxCount < 1 ? 1 : p.MaxCount;
        poolDict[p.Name] = std::move(copy);
    }
}

lt::SceneObject* BallRescuePoolManager::GetObject(const std::string& name, lt::SceneObject* parent) {
    auto it = poolDict.find(name);
    if (it == poolDict.end()) {
        lt::logger().error("没有这个 " + name + " 池子！");
        return nullptr;
    }
    BallRescueObjectPool& pool = it->second;
    // Copies destroyed with their parent are forgotten.
    for (auto i = pool.InstanceList.begin(); i != pool.InstanceList.end();)
        i = i->get() ? i + 1 : pool.InstanceList.erase(i);
    // An inactive copy counts as free. A fetched copy must therefore be shown before the next
    // request for the same name, or that request returns the same object.
    for (auto& h : pool.InstanceList)
        if (!h.get()->activeSelf()) {
            if (parent) h.get()->setParent(parent, false);
            return h.get();
        }
    lt::SceneObject* original = pool.PoolTemplate.get();
    if (!original) return nullptr;
    // Every copy is in use here, so the oldest gives way even though it is showing. With MaxCount
    // 2 and two shown, a third request destroys the first and ends with two again. Holders of a
    // copy should use a handle.
    if (int(pool.InstanceList.size()) >= pool.MaxCount) {
        original->engine().destroyImmediate(pool.InstanceList.front().get());
        pool.InstanceList.pop_front();
    }
    lt::SceneObject* copy = original->engine().instantiate(*original, parent);
    copy->setActive(false);
    pool.InstanceList.emplace_back(copy);
    return copy;
}

// Hiding is all it takes to give a copy back; it stays in its pool's list.
void BallRescuePoolManager::HideObject(lt::SceneObject* object) {
    if (object) object->setActive(false);
}

const BallRescueObjectPool* BallRescuePoolManager::Pool(const std::string& name) const {
    auto it = poolDict.find(name);
    return it == poolDict.end() ? nullptr : &it->second;
}

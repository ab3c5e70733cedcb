#pragma once
// The ball game's scene parts: the level controller (build, scoring, rise, win, loss, reward levels), the
// obstacle generator, the ball with its shadow, the drag control, the game screen, the skin carousel and
// the scene's sounds and pools.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics3d/ContactListener.h"
#include "engine/assets/AudioClip.h"
#include "games/BallRescue/BallRescueData.h"
#include "games/BallRescue/BallRescueRules.h"

#include <memory>
#include <string>
#include <vector>

namespace lt {
class AudioSource;
class SceneObject;
class Text;
class UiImage;
class Rigidbody;
} // namespace lt

class GameShell;
class BallRescuePlatformObj;
class BallRescueLastPlatformObj;
class BallRescueBallController;

struct BallRescueAmbientColorSet {
    lt::Color ambientColorSet = lt::Color::white();
    lt::Color lightColorSet = lt::Color::white();
    lt::Color yuanhuan = lt::Color::white();        ///< ring
    lt::Color toumingyuanhuan = lt::Color::white(); ///< glass
    lt::Color dibuyuanhuan = lt::Color::white();    ///< bottom ring
    std::string preName;                            ///< pool of the tier-break effect
    static void describeRecord(lt::RecordBuilder<BallRescueAmbientColorSet>& t);
};

struct BallRescueSound {
    std::string Name;
    lt::AudioClipPtr Clip;
    static void describeRecord(lt::RecordBuilder<BallRescueSound>& t);
};

/// The scene's sounds and pool configuration, and the run statics.
class BallRescueGlobal final : public lt::Component {
public:
    std::vector<BallRescueSound> AudioClips;
    std::vector<BallRescueObjectPool> Pool;
    lt::Handle<lt::AudioSource> AudioSource1;
    lt::Handle<lt::AudioSource> AudioSource2;

    static BallRescueGlobal* Instacne;
    static int score;
    static int levelNum;
    static bool showTryOn;
    static void ResetStatics();

    static void describe(lt::TypeBuilder<BallRescueGlobal>& t);
    void awake() override;
    void onDestroy() override;
    /// "hit plat" restarts the first source; any other clip plays once on the second. Unknown names: none.
    static void PlayAudio(const std::string& name);
    /// Sounds played so far (for tests and the tour).
    static int Played(const std::string& name);
};

/// What fills a new top tier.
class BallRescueISpawn {
public:
    virtual ~BallRescueISpawn() = default;
    virtual void Spwan(BallRescuePlatformObj& platformObj) = 0;
};

class BallRescueGamePlay;

class BallRescueSpawnLevel final : public BallRescueISpawn {
public:
    BallRescueSpawnLevel(BallRescueGamePlay& play, BallRescueRules::SpawnSettings s) : play_(play), s_(s) {}
    void Spwan(BallRescuePlatformObj& platformObj) override;
    const BallRescueRules::SpawnSettings& Settings() const { return s_; }

private:
    BallRescueGamePlay& play_;
    BallRescueRules::SpawnSettings s_;
};

class BallRescueSpawnLevelReawd final : public BallRescueISpawn {
public:
    void Spwan(BallRescuePlatformObj&) override {}
};

class BallRescueGamePlay final : public lt::Component {
public:
    static BallRescueGamePlay* Instance;
    static bool m_Reward;

    lt::Handle<lt::SceneObject> m_LevelRoot;      ///< rises; holds the stack and the opened tiers
    lt::Handle<lt::SceneObject> m_RotateTransform; ///< the turning stack
    std::vector<lt::Handle<lt::SceneObject>> gameObjs0;
    lt::Handle<lt::SceneObject> rewardGameObjs;
    lt::Handle<lt::SceneObject> bottomObj;
    lt::Handle<lt::SceneObject> ballTemplate;
    int tier = 20;
    lt::Handle<lt::SceneObject> shadow;
    lt::Handle<lt::SceneObject> Partical_win;
    lt::Handle<lt::SceneObject> directional_Light;
    lt::Handle<lt::SceneObject> ZhangAiWu;
    lt::Handle<lt::SceneObject> RotateZhangAi;
    lt::Handle<lt::SceneObject> Wall;
    lt::Handle<lt::SceneObject> RotateWall;
    lt::Handle<lt::SceneObject> AnNui;
    lt::Handle<lt::SceneObject> LockedObj;
    lt::Handle<lt::SceneObject> CoinObj;
    lt::Handle<lt::SceneObject> CoinTarget;
    lt::Vec3 ZhangAiPos{0, 0.1f, 0.76f};
    lt::Vec3 CoinsPos{0, 0.2f, 0.76f};
    std::vector<BallRescueLevelMessage> levelMessage;
    std::vector<BallRescueAmbientColorSet> Colorset;
    lt::Handle<lt::SceneObject> WinPanel;
    lt::Handle<lt::SceneObject> ButtonSetting;
    lt::Handle<lt::SceneObject> Info;
    lt::Handle<lt::Text> BestScore;
    lt::Handle<GameShell> Shell;

    static void describe(lt::TypeBuilder<BallRescueGamePlay>& t);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// Builds the level (a reward level when m_Reward); false with an error logged when the scene's
    /// bands, templates or tier count cannot make one.
    bool BuildLevel();
    void StartPlay();
    void NormalUp();
    void PerfectUp();
    void GetPa(lt::Vec3 p);
    void GetReward(lt::Vec3 from);
    void GameOver(lt::SceneObject* col);
    void GameWin(bool isLocked);
    void NextLevel();
    void SetCurrentColor(int id);
    /// A flying coin from `from` to CoinTarget.
    void FlyCoin(lt::Vec3 from);
    void ShowEffect(const std::string& pool, lt::Vec3 at, float hideAfter);
    /// The win burst (a copy of Partical_win) at the origin.
    void WinEffect();

    const std::vector<BallRescuePlatformObj*>& Tiers() const { return m_tierList; }
    BallRescuePlatformObj* TopTier() const { return m_tierList.empty() ? nullptr : m_tierList.back(); }
    BallRescueBallController* Ball() const;
    BallRescueLastPlatformObj* LastPlatform() const;
    BallRescueISpawn* Spawner() const { return m_Spawn.get(); }
    const BallRescueAmbientColorSet& CurrentColors() const { return CurrentBgAndColor; }
    int PerfectStreak() const { return m_PerfectNum; }
    bool Over() const { return over_; }
    bool Won() const { return winCalls_ > 0; }
    int WinCalls() const { return winCalls_; }
    bool Rising() const { return isUp; }
    lt::SceneObject* Col() const { return col.get(); }

private:
    friend class BallRescueSpawnLevel;
    void Up();
    void RewardWin();
    void placeBall(int id);
    lt::SceneObject* makeTier(lt::SceneObject* tpl, int i);

    std::vector<BallRescuePlatformObj*> m_tierList;
    int m_PerfectNum = 0;
    bool isUp = false;
    float upTimer = 0;
    lt::Vec3 currentPos{0}, targetPos{0};
    std::unique_ptr<BallRescueISpawn> m_Spawn;
    lt::Handle<lt::SceneObject> m_LastPlatformObj;
    lt::Handle<lt::SceneObject> ball_;
    BallRescueAmbientColorSet CurrentBgAndColor;
    std::vector<lt::Handle<lt::SceneObject>> PintaiLizi;
    lt::Handle<lt::SceneObject> col;
    int builtTiers_ = 0;
    float rewardTimer_ = -1;
    bool over_ = false;
    int winCalls_ = 0;
    bool pausedTime_ = false;
    struct Timed {
        lt::Handle<lt::SceneObject> obj;
        float left;
    };
    std::vector<Timed> hides_;
};

class BallRescueBallController final : public lt::Component, public lt::ContactListener {
public:
    float jumpForce = 5;
    int colorId = 0;
    bool wudi = false;
    lt::Handle<lt::SceneObject> aniTransform;
    lt::Handle<lt::SceneObject> bodyObj;
    lt::Handle<lt::SceneObject> shadowTemplate;
    lt::Vec3 minSize{0.2f, 0.2f, 0.2f};
    lt::Vec3 maxSize{0.4f, 0.4f, 0.4f};

    static void describe(lt::TypeBuilder<BallRescueBallController>& t);
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;
    void onCollisionEnter(const lt::Collision& c) override;
    void onTriggerEnter(lt::Collider& other) override;

    void Hop();
    /// Rolling look: turns the ball about its forward axis.
    void RotateBall(float inputX);
    lt::Rigidbody* Body() const;
    int Bounces() const { return bounces_; }
    lt::SceneObject* Shadow() const { return shadow_.get(); }

private:
    bool jumping = false;
    bool donghua = false;
    float donghuatimer = 0;
    float ssTimer = 0;
    int bounces_ = 0;
    lt::Handle<lt::SceneObject> shadow_;
};

class BallRescueTouchRotate final : public lt::Component {
public:
    static BallRescueTouchRotate* Instance;
    lt::Handle<lt::SceneObject> target;
    lt::Handle<lt::SceneObject> Ball;
    float speed = 0.7f;
    unsigned LayerMask = 1u << 8;
    float rightLeftLineDis = 0.4f;
    bool canRight = true, canLeft = true;
    bool isDown = false;
    bool Enabled = true;
    std::vector<BallRescueBallController*> rotateBalls;

    static void describe(lt::TypeBuilder<BallRescueTouchRotate>& t);
    void awake() override;
    void onDestroy() override;
    void update() override;
    /// One frame of dragging by `pixels` (what the pointer moved since the last frame).
    void DragBy(float pixels);
    void Release() { isDown = false; }
    float Yaw() const { return yaw_; }
    void SetYaw(float y);

private:
    lt::Handle<lt::SceneObject> hit;
    float LastPos = 0;
    float yaw_ = 0;
};

/// The game screen: level, score, coins, progress, "+1"/"+2" messages, the over and win panels.
class BallRescueGameView final : public lt::Component {
public:
    static bool isMain;
    lt::Handle<lt::Text> txtCurrentLevel, txtNextLevel, txtCoins, txtCoins2, txtScore, txtBestScore, txtBestScore2,
        TextCoin;
    lt::Handle<lt::UiImage> imgProgress;
    lt::Handle<lt::SceneObject> MessageParent;
    lt::Handle<GameShell> Shell;

    static void describe(lt::TypeBuilder<BallRescueGameView>& t);
    void start() override;
    void update() override;
    void Init(int coins, int score, int currentLevel, int nextLevel);
    void SetProgress(float f);
    void UpdateScore(int score);
    void UpdateCoins();
    void ShowMessage(const std::string& text);
    void ShowOver();
    void OnbtnRestartClick(bool main);
    void AudioMute(bool on);

private:
    struct Msg {
        lt::Handle<lt::SceneObject> obj;
        float left;
    };
    std::vector<Msg> msgs_;
    float pulse_ = -1;
};

/// The skin carousel: 20 balls in a row, swiped sideways, the centred one bought or started.
class BallRescueSkinView final : public lt::Component {
public:
    static int Id;
    lt::Handle<lt::SceneObject> Message;
    lt::Handle<lt::SceneObject> Items;        ///< parent of one item per skin (id order), each with "Image"
    lt::Handle<lt::SceneObject> ButtonStart, ButtonBuy, ButtonNBuy;
    lt::Handle<lt::Text> TextCoin;
    lt::Handle<lt::SceneObject> SkinPanel;
    lt::Handle<GameShell> Shell;
    float minScale = 1, maxScale = 1.5f;
    float characterSpace = 300;   ///< canvas units between items
    float swipeThresholdX = 5, swipeThresholdY = 30;
    float snapTime = 0.3f;
    float scrollSpeedFactor = 0.25f;

    static void describe(lt::TypeBuilder<BallRescueSkinView>& t);
    void start() override;
    void update() override;
    void BtnOpen();
    void BtnClose();
    void BtnBuy();
    void BtnStart();
    /// Centres skin `i` at once (and updates the buttons).
    void Centre(int i);
    int Centred() const { return d; }
    void RefreshButtons();

private:
    void place(float offset);
    std::vector<lt::SceneObject*> items() const;
    int d = 0;
    float offset_ = 0;        ///< x of item 0 relative to the centre
    float snapFrom_ = 0, snapTo_ = 0, snapT_ = -1;
    bool held_ = false, hasMoved = false;
    lt::Vec2 last_{0};
    bool buyNext_ = false, startNext_ = false;
    float msgT_ = -1;
};

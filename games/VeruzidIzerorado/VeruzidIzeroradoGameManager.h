#pragma once
// The evasive-vegetable game's field: a row of columns, each a pillar standing on the bottom edge and a
// block hanging over it. A row rises, the character appears on a random pillar, a countdown runs while
// taps on the screen's halves step it one column left or right, then the blocks come down: only the safe
// column's block stops 1.5 short of its pillar. Surviving scores a point and builds the next row.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Math.h"

#include <vector>

namespace lt {
class AudioSource;
struct AudioClip;
class SceneObject;
} // namespace lt

class GameShell;

namespace VeruzidIzerorado {

class VeruzidIzeroradoUIManager;
class VeruzidIzeroradoScoreManager;

class VeruzidIzeroradoGameManager final : public lt::Component {
public:
    lt::Handle<VeruzidIzeroradoUIManager> uIManager;
    lt::Handle<VeruzidIzeroradoScoreManager> scoreManager;
    lt::Handle<lt::SceneObject> player;
    lt::Handle<lt::SceneObject> Obstacle;
    lt::Handle<lt::SceneObject> gameOverlay;
    lt::Handle<lt::SceneObject> smasherTemplate;
    lt::Handle<GameShell> Shell; ///< the settings panel stops the clock while it shows
    float moveDistance = 12;
    float smasherMoveSpeed = 0.12f;
    lt::Handle<lt::AudioSource> efxSource;
    std::shared_ptr<lt::AudioClip> buttonClick, gameOver, slide, counter, smash;
    int minNumberOfSmashers = 5;
    int maxNumberOfSmashers = 10;

    std::vector<lt::Handle<lt::SceneObject>> upSmashers, bottomSmashers;
    std::vector<float> smashersStartPositions, smashersTargetPositions;
    lt::Vec3 screenSize{0};
    int indexShorterSmasher = 0;
    int currentPosition = 0;
    int numOfSmashers = 0;
    bool position = false;
    bool canMove = true;
    bool isPaused = false;
    float totalWaitTime = 10.8f;

    /// The first live instance of the scene.
    static VeruzidIzeroradoGameManager* Instance();

    static void describe(lt::TypeBuilder<VeruzidIzeroradoGameManager>& t);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void RestartGame();
    void Slide();
    void Pause();
    void Continue();
    void ShowPlayer();
    void HidePlayer();
    void ClearScene();
    void GameOver();
    void PlayEffects(const std::shared_ptr<lt::AudioClip>& clip);

    /// The countdown is running.
    bool CountingDown() const { return slideDownRoutine.running(); }
    /// Whole seconds the countdown label shows.
    int SecondsShown() const { return secondsShown_; }
    /// The clock stands still: paused, or the settings panel shows.
    bool Halted() const;

private:
    lt::Task<> Restart(bool startGame);
    lt::Task<> CreateScene();
    lt::Task<> NewScene();
    lt::Task<> SlideDown();
    void run(lt::Task<> task);
    lt::SceneObject* makeSmasher(lt::Vec3 scale, lt::Vec3 at);
    void placePlayer();
    void moveSmashers();
    void handleInput();
    bool IsButton() const;
    void playOverlay(const char* state);
    void fadeOverlay();
    void showTime(int seconds);

    lt::RoutineHandle slideDownRoutine;
    int secondsShown_ = 0;
    bool shellPaused_ = false;
    float overlayTarget_ = 1.f; ///< the curtain starts closed and opens when the first row has risen
};

} // namespace VeruzidIzerorado

#pragma once
// The letter game: a target letter is shown and announced; letters rise from the bottom; a tap shoots the
// tongue, which catches the first letter it meets. The target scores 5 and a twentieth of the bar, another
// letter costs one of three lives; the game ends with no lives left or the bar full. Capital or small
// letters are chosen on the menu ("ZereriSelect"); the best score is the scene name + "History".
// It restarts through its own flag (isStart), not the shell's direct start.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "games/ZereriAlphabet/ZereriRules.h"

#include <vector>

namespace lt {
class AudioSource;
class Dropdown;
class SceneObject;
class Text;
class UiImage;
} // namespace lt

class GameShell;
class ZereriLetterMove;

class ZereriGameManager final : public lt::Component {
public:
    static constexpr const char* kSelectKey = "ZereriSelect";
    static inline bool IsGaming = false; ///< letters move and the tongue works
    static inline bool isStart = false;  ///< start at once after the next scene load

    lt::Handle<GameShell> Shell;
    lt::Handle<lt::SceneObject> Letter; ///< template: child 1 carries the letter picture
    lt::Handle<lt::SceneObject> Ground1, Ground2;
    lt::Handle<lt::UiImage> CorrectLetter;
    lt::Handle<lt::UiImage> ProgressBar;
    std::vector<lt::SpritePtr> BigLetters, SmallLetters;
    lt::Handle<lt::Dropdown> DropdownSelect;
    lt::Handle<lt::Text> ScoreText, LifeText;
    lt::Handle<lt::SceneObject> PlayerAnim; ///< the character: shakes on a wrong catch
    lt::Handle<lt::AudioSource> Audio;
    std::vector<lt::AudioClipPtr> CorrectSounds; ///< named by the letter they announce ("A")
    lt::AudioClipPtr ClickSound, WrongSound, TipSound;

    static void describe(lt::TypeBuilder<ZereriGameManager>& t);
    void awake() override;
    void start() override;
    void update() override;

    void ResetData();
    void StartGame();
    void RandomCorrectLetter();
    void SpawnLetter();
    void CheckCorrectLetter(const lt::SpritePtr& letter);
    void CheckGameOver();
    void BtnPause(bool isPause);
    void BtnRestart(bool isRestart);
    void AudioControl(bool toggle);
    void AudioPlay(const lt::SpritePtr& sprite);
    void PlayClick();

    /// The picture a flying letter shows.
    static lt::SpritePtr SpriteOf(const ZereriLetterMove& letter);
    const lt::SpritePtr& Target() const;
    const std::vector<lt::SpritePtr>& Set() const;
    const ZereriRules::State& State() const { return _state; }
    bool Over() const { return _over; }

private:
    void showLabels();
    void startSpawning(float first);

    lt::Vec3 _spawnPos{0};
    int _currentSelect = 0;
    int _currentIndex = 0;
    ZereriRules::State _state;
    bool _started = false, _over = false, _startChecked = false;
    float _shake = -1;
    lt::Vec3 _playerPos{0};
};

/*
 * Deals one board of pictures, scores the clicks on it and decides whether the level is won or
 * lost. The shell or the play button leads to StartGame, which stores the difficulty and lets
 * GameInit deal once. Each picture gets its verdict when it is dealt, and _trueImage counts the
 * matches still to be found. Clicks lower that count or the score until GameOver. The next board
 * comes from loading the scene again through LoadScene.
 */
#include "games/MatchingMaster/MatchingGameManager.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/ScenesUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/MatchingMaster/MatchingBackdrop.h"
#include "games/MatchingMaster/MatchingRules.h"
#include "games/common/GameColors.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

namespace {

int storedInt(const char* key) { return App().prefs ? App().prefs->getInt(key, 0) : 0; }
void storeInt(const char* key, int v) {
    if (App().prefs) App().prefs->setInt(key, v);
}

} // namespace

// Runs after a loss and on the way to the main scene; a win skips it, so the run goes on with its
// level and score.
void MatchingGameManager::ResetStatics() {
    _level = kStartLevel;
    _score = kStartScore;
}

void MatchingGameManager::describe(lt::TypeBuilder<MatchingGameManager>& t) {
    t.field("Skins", &MatchingGameManager::Skins)
        .field("SoundClips", &MatchingGameManager::SoundClips)
        .field("ColorSets", &MatchingGameManager::ColorSets)
        .field("SoundSource", &MatchingGameManager::SoundSource)
        .field("ResterAnimator", &MatchingGameManager::ResterAnimator)
        .field("Shell", &MatchingGameManager::Shell)
        .field("GameTipFalse", &MatchingGameManager::GameTipFalse)
        .field("GameTipTrue", &MatchingGameManager::GameTipTrue)
        .field("TextGameTitle", &MatchingGameManager::TextGameTitle)
        .field("TextGameScore", &MatchingGameManager::TextGameScore)
        .field("TextOverTitle", &MatchingGameManager::TextOverTitle)
        .field("CanvasRect", &MatchingGameManager::CanvasRect)
        .field("ImageTemplate", &MatchingGameManager::ImageTemplate)
        .field("LoseSp", &MatchingGameManager::LoseSp)
        .field("WinSp", &MatchingGameManager::WinSp)
        .field("EndBtn", &MatchingGameManager::EndBtn)
        .field("EndBtnText", &MatchingGameManager::EndBtnText);
    t.method("OnPlayBtnOnClick", &MatchingGameManager::OnPlayBtnOnClick)
        .method("StartGame", &MatchingGameManager::StartGame)
        .method("LoadScene", &MatchingGameManager::LoadScene)
        .method("Toggle_Music", &MatchingGameManager::Toggle_Music);
}

void MatchingGameManager::awake() {
    // A source already assigned is kept; the object's own one is only the fallback.
    if (!SoundSource.get()) SoundSource = lt::Handle<lt::AudioSource>(object().getComponent<lt::AudioSource>());
    if (GameShell* shell = Shell.get()) {
        shell->HistoryKey = kHistoryKey;
        // Boards are dealt by reloading the scene: a direct start plays the stored difficulty, also one
        // chosen in the difficulty panel.
        shell->StoredDifficulty = [] { return storedInt(kDiffKey); };
        shell->OnStartGame = [this](int d) { StartGame(d); };
    }
}

void MatchingGameManager::start() {
    // The course's preset difficulty (0..2) is the game's; a preset of 3 or more leaves the choice made in
    // the difficulty panel in place, so the next board keeps it.
    const int preset = Shell.get() ? Shell.get()->Difficulty : GameStatic::GameTrainDifficulty;
    if (preset < 3) storeInt(kDiffKey, preset);
    showScore();
}

void MatchingGameManager::OnPlayBtnOnClick() {
    if (GameShell* shell = Shell.get()) shell->BtnPlay(); // the choice panel above 2, else StartGame
    else StartGame(GameStatic::GameTrainDifficulty);
}

void MatchingGameManager::StartGame(int diffent) {
    // Stored before dealing, because the shell reads this key again for a direct start after a
    // reload.
    storeInt(kDiffKey, diffent);
    GameInit(diffent);
}

void MatchingGameManager::GameInit(int d) {
    if (_started) return;
    _started = true;
    // The shell shows the game panel; without one (a bare scene) nothing else is needed.
    const MatchingRules::Difficulty row = MatchingRules::ForDifficulty(d);
    // The row's points serve twice: as the score step for each click and, through cycleSeconds, as
    // the pace of the picture changes in update.
    _diffent = row.points;
    showScore();
    if (MatchingBackdrop* b = ResterAnimator.get()) b->speed = row.backdropSpeed;
    // Must be set before the deal, which uses it both as the number of pictures and as the range
    // of each picture's match roll.
    _numberOfObjects = row.pictures;
    GenerateUniqueRandomPositions();
}

void MatchingGameManager::showScore() {
    if (lt::Text* t = TextGameScore.get()) t->text = std::to_string(_score);
}

void MatchingGameManager::GenerateUniqueRandomPositions() {
    if (lt::Text* t = TextGameTitle.get()) t->text = "第" + std::to_string(_level) + "关";
    // One colour pair is drawn per board, so all sets share the same two colours.
    const auto [one, two] = GameColors::RandomPair();
    for (ColorSet& set : ColorSets) {
        for (auto& g : set.ColorOne)
            if (lt::Graphic* gr = g.get()) gr->color = one;
        for (auto& g : set.ColorTwo)
            if (lt::Graphic* gr = g.get()) gr->color = two;
    }
    // Cleared before the pictures are made, since SetImageOnCilk adds to the count and the list
    // one picture at a time.
    _trueImage = 0;
    _generatedPositions.clear();
    _pictures.clear();
    if (Skins.size() < 2) return;
    // Skin 0 is left out because update cycles through its sprites; that is why a board needs at
    // least two skins.
    _skin = GameRandom::Range(1, int(Skins.size()));
    const std::vector<lt::SpritePtr>& sprites = Skins[std::size_t(_skin)].Sprites;
    if (sprites.empty()) return;
    // The index of the picture to look for; it stays the same for the whole board.
    _sample = GameRandom::Range(0, int(sprites.size()));

    lt::SceneObject* area = CanvasRect.get();
    lt::SceneObject* templ = ImageTemplate.get();
    if (area && templ) {
        const auto* areaRect = area->getComponent<lt::RectTransform>();
        const auto* picRect = templ->getComponent<lt::RectTransform>();
        const lt::Vec2 areaSize = areaRect ? areaRect->sizeDelta : lt::Vec2(0);
        const lt::Vec2 picSize = picRect ? picRect->sizeDelta : lt::Vec2(0);
        for (int i = 0; i < _numberOfObjects; ++i) {
            // Bounded: a board too small for all its pictures gets fewer rather than never finishing.
            const auto p = MatchingRules::GetUniqueRandomPosition(areaSize.x - picSize.x, areaSize.y - picSize.y,
                                                                  picSize.x, _generatedPositions);
            if (!p) break;
            lt::SceneObject* pic = engine().instantiate(*templ, area);
            pic->setName("Picture" + std::to_string(i));
            if (auto* rt = pic->getComponent<lt::RectTransform>()) rt->anchoredPosition = *p;
            pic->setActive(true);
            SetImageOnCilk(*pic, _skin, _sample);
        }
    }
    // The third graphic of the first set shows the player which picture to find. The cast is
    // needed because the list holds general graphics and only an image has a sprite.
    if (!ColorSets.empty() && ColorSets[0].ColorOne.size() > 2)
        if (auto* sample = dynamic_cast<lt::UiImage*>(ColorSets[0].ColorOne[2].get())) sample->sprite = sprites[std::size_t(_sample)];
    // Passing false keeps the level and score, so the new deal costs the player nothing.
    if (_trueImage == 0) LoadScene(false); // a board without a match is dealt again
}

void MatchingGameManager::SetImageOnCilk(lt::SceneObject& picture, int skinIndex, int spriteIndex) {
    const std::vector<lt::SpritePtr>& sprites = Skins[std::size_t(skinIndex)].Sprites;
    // Each picture rolls on its own, so the number of matches varies from board to board and can
    // be zero.
    const bool match = MatchingRules::IsMatch(GameRandom::Range(0, _numberOfObjects), _numberOfObjects);
    int shown = spriteIndex;
    if (match) {
        ++_trueImage;
    } else if (sprites.size() > 1) {
        // Draws until the sprite differs from the sample: with sample 2, a draw of 2 is thrown
        // away and 4 is kept. The check for more than one sprite above is what lets this loop end.
        do shown = GameRandom::Range(0, int(sprites.size()));
        while (shown == spriteIndex);
    }
    if (auto* img = picture.getComponent<lt::UiImage>()) img->sprite = sprites[std::size_t(shown)];
    // A skin of one picture has no other: every picture is then the sample, and counted as a match.
    const bool isAction = match || sprites.size() <= 1;
    if (isAction && !match) ++_trueImage;
    _pictures.emplace_back(lt::Handle<lt::SceneObject>(&picture), isAction);
    if (auto* button = picture.getComponent<lt::Button>()) {
        lt::Handle<lt::SceneObject> handle(&picture);
        // The verdict is copied into the listener, so a click need not compare sprites. The handle
        // is resolved at the click, and a picture that is gone by then is ignored.
        button->onClick.addListener([this, handle, isAction] {
            if (lt::SceneObject* p = handle.get()) ButtonImageOncilk(*p, isAction);
        });
    }
}

void MatchingGameManager::ButtonImageOncilk(lt::SceneObject& picture, bool isAction) {
    // Each picture counts once, and nothing counts after the end or while the settings show.
    if (auto* button = picture.getComponent<lt::Button>()) button->onClick.removeAllListeners();
    if (_over) return;
    lt::SceneObject* tip = nullptr;
    if (isAction) {
        // Clips 0 to 4 are the variants for a right pick, 5 is a wrong pick, 6 a loss and 7 a win,
        // so the order of SoundClips matters.
        play(std::size_t(GameRandom::Range(0, 5)));
        --_trueImage;
        _score += _diffent;
        tip = GameTipTrue.get();
    } else {
        play(5);
        _score -= _diffent;
        tip = GameTipFalse.get();
    }
    // The feedback shows where the picture is, in the play area.
    if (tip && CanvasRect.get()) {
        lt::SceneObject* copy = engine().instantiate(*tip, CanvasRect.get());
        if (auto* rt = copy->getComponent<lt::RectTransform>())
            if (auto* pr = picture.getComponent<lt::RectTransform>()) rt->anchoredPosition = pr->anchoredPosition;
        copy->setActive(true);
        // The tip is a copy that removes itself after 0.8 seconds, so quick clicks can show
        // several at once.
        engine().destroy(copy, 0.8f);
    }
    // Only a score below zero loses. At 2 points per click, a wrong pick takes 2 to 0 and play
    // goes on, but takes 1 to -1 and ends the game.
    if (_score < 0) {
        showScore();
        GameOver(false);
        return;
    }
    showScore();
    // The last match wins the board, even with wrong pictures still unclicked.
    if (_trueImage == 0) GameOver(true);
}

void MatchingGameManager::GameOver(bool isAction) {
    if (_over) return;
    _over = true;
    // Comes before ResetStatics below, which would otherwise replace the final score the panel is
    // to show.
    if (GameShell* shell = Shell.get()) shell->ShowOver(_score);
    if (isAction) {
        play(7);
        ++_level;
    } else {
        play(6);
        ResetStatics();
    }
    if (lt::Text* t = TextOverTitle.get()) t->text = isAction ? "恭喜过关！" : "游戏结束";
    // An end button without a matching sprite keeps the face it has.
    if (lt::UiImage* b = EndBtn.get())
        if (const lt::SpritePtr& face = isAction ? WinSp : LoseSp) b->sprite = face;
    if (lt::Text* t = EndBtnText.get()) t->text = isAction ? "下一关" : "重新开始";
}

// More points mean faster changes: 2 points give 3 seconds. From 5 points on the wait would be
// gone and the picture would change every frame.
float MatchingGameManager::cycleSeconds() const { return float(5 - _diffent); }

void MatchingGameManager::update() {
    GameShell* shell = Shell.get();
    // With a shell, play means that its game panel is visible; a scene without one goes by
    // _started.
    const bool inGame = shell ? shell->PanelGame.get() && shell->PanelGame.get()->activeInHierarchy() : _started;
    if (!inGame || (shell && shell->Paused())) {
        // Outside play the backdrop keeps turning, for instance behind a menu, and stops only
        // while the shell is paused.
        if (ResterAnimator.get()) ResterAnimator.get()->setEnabled(!(shell && shell->Paused()));
        return;
    }
    if (ResterAnimator.get()) ResterAnimator.get()->setEnabled(true);
    _timer += engine().time().deltaTime;
    if (_timer < cycleSeconds()) return;
    // Starts again from zero, so time beyond the limit is dropped and not carried into the next
    // cycle.
    _timer = 0;
    if (Skins.empty() || Skins[0].Sprites.empty()) return;
    // Steps through skin 0 and wraps to the first sprite after the last; the first graphic of the
    // first colour set shows it.
    _spriteIndex = (_spriteIndex + 1) % int(Skins[0].Sprites.size());
    if (!ColorSets.empty() && !ColorSets[0].ColorOne.empty())
        if (auto* img = dynamic_cast<lt::UiImage*>(ColorSets[0].ColorOne[0].get())) img->sprite = Skins[0].Sprites[std::size_t(_spriteIndex)];
}

void MatchingGameManager::LoadScene(bool mian) {
    // True leads to the main scene and starts the run afresh; false loads the next board with the
    // level and score as GameOver left them.
    if (mian) ResetStatics();
    if (GameShell* shell = Shell.get()) shell->LoadScene(mian);
    else {
        GameStatic::IsGameMain = mian;
        UtilityTool::ScenesUtility::LoadLocalScene(false);
    }
}

void MatchingGameManager::Toggle_Music(bool toggle) {
    if (GameShell* shell = Shell.get()) shell->Toggle_Music(toggle);
}

void MatchingGameManager::play(std::size_t index) {
    // A missing source, a short clip list or an empty entry means silence, so callers can pass
    // fixed indices without checking.
    if (lt::AudioSource* a = SoundSource.get(); a && index < SoundClips.size() && SoundClips[index])
        a->playOneShot(SoundClips[index]);
}

#pragma once
// The evasive-vegetable game's screens on the common shell's panels: the menu with the difficulty choice,
// the game panel with the tip and the countdown, the over panel; the variant's music setting, its
// character pictures and its colouring (none, blue/red or red/green, drawn per object).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoRules.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace lt {
class Button;
class Dropdown;
class SceneObject;
struct Sprite;
class Text;
class Toggle;
} // namespace lt

class GameShell;

namespace VeruzidIzerorado {

enum class VeruzidIzeroradoGameState { MENU = 0, PLAYING = 1, CREATINGSCENE = 2, MOVINGSMASHERS = 3, GAMEOVER = 4 };

class VeruzidIzeroradoUIManager final : public lt::Component {
public:
    lt::Handle<GameShell> Shell;
    lt::Handle<lt::SceneObject> mainMenuGui, gameplayGui, gameOverGui;
    lt::Handle<lt::SceneObject> TextTip;
    lt::Handle<lt::Toggle> ToggleMusic;
    lt::Handle<lt::Text> TextTime;
    lt::Handle<lt::Dropdown> DropdownChoose;
    lt::Handle<lt::Button> ButtonStart;
    std::vector<std::shared_ptr<lt::Sprite>> PlayerSprites;

    VeruzidIzeroradoGameState gameState = VeruzidIzeroradoGameState::MENU;
    int DifficultyLevel = 0;
    std::array<lt::Color, 3> Colors{};

    static void describe(lt::TypeBuilder<VeruzidIzeroradoUIManager>& t);
    void awake() override;

    void StartGame();
    void RandomSprite();
    /// Tints `target` (its sprite or mesh) with the variant's colouring; nothing without one.
    void RandomColor(lt::SceneObject& target);
    void ShowMainMenu();
    void ShowGameplay();
    void ShowGameOver();
    void SetAudio();
    void AudioControll(bool on);

    /// The scene's variant (none for a scene that names none).
    const std::optional<Variant>& variant() const { return variant_; }
    Colouring colouring() const { return colouring_; }

private:
    std::optional<Variant> variant_;
    Colouring colouring_ = Colouring::None;
};

} // namespace VeruzidIzerorado

#pragma once
// The fruits: prepares the eleven kind templates for the chosen skin (sprite and red/blue tint), spawns a
// random small fruit 0.5 s after each drop, moves the held fruit with the pointer between the border
// lines, drops it on release, and merges two touching fruits of one kind into the next kind.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "games/FuseCompound/FuseComGameConfig.h"

#include <vector>

namespace lt {
class AudioSource;
class SceneCamera;
class SceneObject;
struct Collision2D;
} // namespace lt

namespace CompoundBigWatermelon {

class FuseComFruit;
class FuseComGameManager;
class FuseComUIManager;

struct Skin {
    std::vector<lt::SpritePtr> Sprites; ///< eleven, indexed by kind
    static void describeRecord(lt::RecordBuilder<Skin>& r) { r.field("Sprites", &Skin::Sprites); }
};

class FuseComFruitManager final : public lt::Component {
public:
    std::vector<Skin> Skins;
    std::vector<lt::Handle<lt::SceneObject>> Templates; ///< found by object name
    lt::AudioClipPtr BombClip;
    lt::AudioClipPtr SpawnClip;
    lt::Handle<FuseComUIManager> UIManager;
    lt::Handle<FuseComGameManager> GameManager;
    float LeftX = 0;  ///< world x of the left border line (written by the line manager)
    float RightX = 0; ///< world x of the right border line

    static void describe(lt::TypeBuilder<FuseComFruitManager>& t);
    void update() override;

    void GameInit(int skin);
    /// False when a kind's template is missing (the game does not start).
    bool LoadFruitTemplates(int skin);
    lt::SceneObject* LoadTemplate(const std::string& name);
    void SpawnRandomFruit(lt::Vec3 pos, lt::SceneObject* parent);
    FuseComFruit* SpawnFruit(FuseComFruitSeriesType fruitSeriesType, lt::Vec3 pos, lt::SceneObject* parent);
    FuseComFruit* SpawnFruit(FuseComFruitSeriesType fruitSeriesType, lt::Vec3 pos, lt::SceneObject* parent, bool isCompound);
    void UpdateFruitOperation();
    void UpdateCurFuritPos(float x);
    lt::Vec3 ClampFruitPos(lt::Vec3 pos);
    void OnCompoundAction(const lt::Collision2D& col, FuseComFruit& toColFruit);
    void FuseCompoundHandle(const lt::Collision2D& col, FuseComFruit& toColFruit);
    void OnGameOver();

    FuseComFruit* CurFruit() const { return m_CurFruit.get(); }
    lt::SceneObject* SpawnPoint() const { return m_SpawnFruitPosTrans.get(); }
    bool Falled() const { return m_IsFalled; }
    bool CanSpawn() const { return m_IsCanSpawn; }
    /// Every fruit in play (children of the spawn point).
    std::vector<FuseComFruit*> Fruits() const;

private:
    void findParts();

    std::vector<lt::Handle<lt::SceneObject>> m_FuritTemplateList;
    lt::Handle<lt::SceneObject> m_SpawnFruitPosTrans;
    lt::Handle<lt::SceneCamera> m_MainCamera;
    lt::Handle<FuseComFruit> m_CurFruit;
    lt::Handle<lt::AudioSource> _soundSource;
    float m_FruitXLeftLimitValue = 0;
    float m_FruitXRightLimitValue = 0;
    bool m_IsFalled = false;
    bool m_IsCanSpawn = true;
    bool m_Ready = false;
};

} // namespace CompoundBigWatermelon

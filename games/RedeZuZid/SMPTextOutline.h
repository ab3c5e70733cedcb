#pragma once
// An outline around a text (or image) of the interface: the mesh rewrite grows every glyph quad by
// outlineWidth with its texture mapping extended, hands the shader the glyph's source rectangle in uv1,
// and the outline shader draws the glyph over a ring of its own coverage in outlineColor.
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MeshModifier.h"

namespace RedeZuZid {

class SMPTextOutline final : public lt::BaseMeshEffect {
public:
    lt::Color outlineColor = lt::Color::white();
    float outlineWidth = 4;

    static void describe(lt::TypeBuilder<SMPTextOutline>& t);
    void onEnable() override;

    lt::Color OutlineColor() const { return outlineColor; }
    void OutlineColor(lt::Color c);
    float OutlineWidth() const { return outlineWidth; }
    void OutlineWidth(float w);

    void modifyMesh(lt::MeshBuilder& mesh, const lt::Graphic& graphic) override;
    void modifyMaterial(lt::Material& material, const lt::Graphic& graphic) override;

    /// The outline shader's source ("_OutlineColor" in u_params[0], "_OutlineWidth" in u_params[1].x,
    /// the glyph's source rectangle in the uv1 channel).
    static const lt::ShaderSource& Shader();

private:
    lt::ShaderId shader_ = lt::kSpriteShader;
};

} // namespace RedeZuZid

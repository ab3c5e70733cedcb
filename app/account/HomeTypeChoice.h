#pragma once
// The vision-situation form: a type, an age and the child's sex, sent as one label. It opens on every
// visit until a home data reply says it has been filled in.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class HomeTypeChoice : public lt::Component {
public:
    lt::Handle<lt::Text> TextAge;
    lt::Handle<lt::Text> TextType;
    /// On: a boy.
    lt::Handle<lt::Toggle> Toggle0;

    /// Opens the form through the panel stack when the last home data says it is not filled in.
    void InitPanel();
    /// Submits the form; on success the thank-you tip and the form closes, on failure it stays open.
    void ButChoice();
    /// The label the form would send now.
    std::string VisionLabels() const;

    static void describe(lt::TypeBuilder<HomeTypeChoice>& t) {
        t.field("TextAge", &HomeTypeChoice::TextAge)
            .field("TextType", &HomeTypeChoice::TextType)
            .field("Toggle0", &HomeTypeChoice::Toggle0);
        t.method("InitPanel", &HomeTypeChoice::InitPanel).method("ButChoice", &HomeTypeChoice::ButChoice);
    }
};

#pragma once
// The agreement-texts panel: the user agreement, the privacy policy, the membership agreement and the
// account-cancellation agreement, fetched from the content server (through the text cache) into one text.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

class LoadTxtUrl;

class ProtocolPolicy : public lt::Component {
public:
    lt::Handle<lt::Text> ContentText;
    /// One child per text; only the open text's child is active.
    lt::Handle<lt::SceneObject> Panel;
    lt::Handle<::LoadTxtUrl> LoadTxtUrl;

    /// Opens text `index`: 1 privacy, 2 member, 3 logout, anything else the user agreement.
    void OpenPanel(int index);
    void ClosePanel();

    /// The file name of text `index` on the content server, without ".txt".
    static std::string FileName(int index);
    /// Content root + "/TextAsset/AgreementPolicy/<file>.txt".
    static std::string TextUrl(int index);

    static void describe(lt::TypeBuilder<ProtocolPolicy>& t);

private:
    lt::Task<> OpenRoutine(int index);
};

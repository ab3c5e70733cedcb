#pragma once
// The module screen: nine module buttons (each calls BtnStartTrain with its module number), a guide
// picture per module, and the way back home.
#include "engine/core/Engine.h"

class TrainModuleView : public lt::Component {
public:
    /// Sets the module number and opens the course list.
    void BtnStartTrain(int i);
    void BackHomePage();

    static void describe(lt::TypeBuilder<TrainModuleView>& t) {
        t.method("BtnStartTrain", &TrainModuleView::BtnStartTrain).method("BackHomePage", &TrainModuleView::BackHomePage);
    }
};

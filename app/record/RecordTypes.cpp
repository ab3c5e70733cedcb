/*
 * Registers the parent view's two component types unless their names are already known, then
 * installs the record service; a repeated call changes nothing.
 */
#include "app/record/RecordTypes.h"

#include "app/record/TrainingRecord.h"
#include "app/record/TrainingRecordView.h"
#include "engine/core/Engine.h"

void RegisterRecordTypes(lt::Engine& engine) {
    lt::TypeRegistry& t = engine.types();
    if (!t.find("TrainingRecordView")) t.add<TrainingRecordView>("TrainingRecordView");
    if (!t.find("TrainingRecordEntry")) t.add<TrainingRecordEntry>("TrainingRecordEntry");
    TrainingRecord::Install(engine);
}

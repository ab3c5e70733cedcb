#pragma once
// The training record area: the parent view's components and the record service.
namespace lt {
class Engine;
}

/// Registers the parent view's types and installs the training record (store, recorder) on `engine`.
void RegisterRecordTypes(lt::Engine& engine);

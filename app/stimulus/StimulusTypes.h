#pragma once
// Registration of the device calibration and stimulus colour components.
namespace lt {
class Engine;
}

void RegisterStimulusTypes(lt::Engine& engine);

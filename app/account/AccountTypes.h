#pragma once
// The account area's component types: login and registration, the home page, the profile centre and the image carousel.
namespace lt {
class Engine;
}

/// Registers the account area's component types, so scene documents can name them.
void RegisterAccountTypes(lt::Engine& engine);

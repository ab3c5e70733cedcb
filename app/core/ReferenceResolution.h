#pragma once
// The space every screen of the app is laid out in: a portrait phone of 1080 x 2340. Canvas scalers without
// a reference of their own, scripted-input points and headless pictures use it.
inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 2340;

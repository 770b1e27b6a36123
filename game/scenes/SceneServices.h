#pragma once
// The record a scene's builder binds to. A scene loaded on its own (tests, a direct start) has
// no first scene before it, so it brings the record, the sound service and the skins itself.

namespace velkor {

class GlobalGameController;

GlobalGameController& RecordForScene();

}  // namespace velkor

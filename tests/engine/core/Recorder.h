/*
 * Turns engine callbacks into lines of text: each overridden hook passes its name to Note, which
 * appends it to a journal owned by the test. Several recorders can share one journal, which then
 * shows their hooks interleaved in call order.
 */
#pragma once
// A component that writes every hook it gets into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace velkor::test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
  public:
    Recorder() = default;
    Recorder(Journal* j, std::string label) : journal(j), label(std::move(label)) {}
    // Borrowed, and still written to from OnDestroy, so it has to outlive the component.
    Journal* journal = nullptr;
    std::string label;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) {
        // Without a journal the hook is dropped silently. Label "a" gives "a.Awake", an empty
        // label just "Awake".
        if (journal) journal->push_back(label.empty() ? what : label + "." + what);
    }
};

}  // namespace velkor::test

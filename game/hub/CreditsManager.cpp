#include "game/hub/CreditsManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace velkor {

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void CreditsManager::OnEnable() {
    currentCreditsPage = 0;
    UpdatePages();
}

void CreditsManager::NextCreditsPage() {
    ++currentCreditsPage;
    UpdatePages();
}

void CreditsManager::PrevCreditsPage() {
    --currentCreditsPage;
    UpdatePages();
}

void CreditsManager::UpdatePages() {
    const int count = static_cast<int>(pages.size());
    if (count == 0) {
        // Nothing to page through: no counter, no buttons.
        currentCreditsPage = 0;
        if (currentPageText) currentPageText->text.clear();
        Show(leftPrevButton, false);
        Show(rightNextButton, false);
        return;
    }
    // A press past either end stays on the end page.
    currentCreditsPage = std::clamp(currentCreditsPage, 0, count - 1);
    for (const auto& page : pages) Show(page, false);
    Show(pages[static_cast<size_t>(currentCreditsPage)], true);
    if (currentPageText)
        currentPageText->text =
            std::to_string(currentCreditsPage + 1) + "/" + std::to_string(count);
    // In this order, so a single page (first and last at once) keeps previous and hides next.
    if (currentCreditsPage == 0) {
        Show(leftPrevButton, false);
        Show(rightNextButton, true);
    }
    if (currentCreditsPage > 0 && currentCreditsPage < count - 1) {
        Show(leftPrevButton, true);
        Show(rightNextButton, true);
    }
    if (currentCreditsPage == count - 1) {
        Show(leftPrevButton, true);
        Show(rightNextButton, false);
    }
}

}  // namespace velkor

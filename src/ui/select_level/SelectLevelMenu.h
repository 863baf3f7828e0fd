#pragma once
// Level selection: a scrolling grid of chapter tiles, and for one chapter its level tiles with buttons to
// the neighbouring chapters; two bars show the levels completed and the stars earned.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "localization/Key.h"
#include "ui/animation/MenuBase.h"

namespace engine {
class Sprite;
namespace ui {
class Text;
class ScrollRect;
} // namespace ui
} // namespace engine

namespace KTool::UI {
class Proccess;
}

namespace Tarnwick::Data {
class GameNormal;
class GameNormalChapter;
} // namespace Tarnwick::Data

namespace Tarnwick::UI::SelectLevel {

class ChapterControl;
class LevelControl;

class SelectLevelMenu : public Animation::MenuBase {
public:
    ENGINE_REFLECT(SelectLevelMenu);

    static constexpr const char* _format_txt_star = "{0}/{1}";
    static constexpr const char* _format_txt_level = "{0}/{1}";
    /// Level numbers count twelve to a chapter.
    static constexpr int _levels_per_chapter = 12;

    void Start() override;
    void OnDestroy() override;
    void Show(float delay = 0.0f) override;

    void ShowChapters();
    void ShowChaptersTitle();
    void ShowLevels(int chapterIndex);
    void ShowLevelsTitle(const Data::GameNormal& gameNormal, const Data::GameNormalChapter& dataChapter);
    std::shared_ptr<engine::Sprite> NormalChapter_GetAvatar(int index) const;

    void OnClick_Back();
    void OnClick_Shop();
    void OnClick_OpenChapter(ChapterControl* chapterControl);
    void OnClick_OpenLevel(LevelControl* levelControl);
    void OnClick_ChapterAfter();
    void OnClick_ChapterPrevious();

    int ChapterSelect() const { return chapterSelect; }
    bool IsShowingLevels() const;
    const std::vector<engine::Ref<ChapterControl>>& ChapterControls() const { return chapterControls; }
    const std::vector<engine::Ref<LevelControl>>& LevelControls() const { return levelControls; }

    engine::Ref<Animation::MenuBase> shopMenu;
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<KTool::UI::Proccess> proccessStar;
    engine::Ref<KTool::UI::Proccess> proccessLevel;
    engine::Ref<engine::GameObject> btnNext;
    engine::Ref<engine::GameObject> btnPrev;
    engine::Ref<engine::GameObject> panelChapters;
    engine::Ref<engine::GameObject> panelLevels;
    engine::Ref<engine::Transform> gridChapter;
    engine::Ref<engine::ui::ScrollRect> scrollChapter;
    engine::Ref<ChapterControl> chapterTemplate;
    std::vector<engine::Ref<LevelControl>> levelControls;
    std::vector<std::shared_ptr<engine::Sprite>> normalChapterAvatars;
    Key chapters = Key::Chapters;
    engine::Event onSelectLevel;
    engine::Event onBack;

private:
    /// Refills whatever view is shown (after a language change).
    void Refresh();
    void BindLevelTiles();

    std::vector<engine::Ref<ChapterControl>> chapterControls;
    int chapterSelect = -1;
    bool levelTilesBound = false;
};

} // namespace Tarnwick::UI::SelectLevel

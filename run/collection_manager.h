#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "run/ui_card.h"

// The collection: every card (locked over those never collected), the squads
// and every enhancer ("???" before it was obtained), on three pages stepped by
// two arrows. It only reads "CollectionCards", "CollectionEnhancers" and the
// catalogue.
class CollectionManager : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::GameObject> cardsList, squadsList, enhancerList;
    engine::Ref<engine::Button> leftButton, rightButton;
    std::vector<engine::Ref<UICard>> cardWidgets;           // widget i shows card record i
    std::vector<engine::Ref<engine::UiImage>> squadImages;  // one per squad
    std::vector<engine::Ref<engine::GameObject>> collectionEnhancers;  // cell i: enhancer record i
    std::string enhancerPlaceholderIcon;

    int currentIndex = 0;
    std::array<const char*, 3> titles{"cards", "squads", "enhancer_title"};

    // The screen itself, and how the scene makes the widgets: one per record,
    // the first time the screen opens (a hundred cards cost nothing until then).
    engine::Ref<engine::GameObject> panel;
    std::function<void(CollectionManager&)> buildWidgets;

    // Shows the screen, filled from the store as it is now.
    void Open();
    void Close();

    // Sets the screen up: the arrows' handlers (once, however often it is
    // called), the current page and the three pages' contents.
    void Init();
    void InitCardData();
    void InitSquadData(int value);
    void InitEnhancerData();

private:
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void ShowPage();

    bool arrowsBound_ = false;
    bool widgetsBuilt_ = false;
};

#pragma once
#include <vector>

#include "battle/horizontal_layout_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"

class Dice;
class Enhancer;

// The battle's dice row and every operation that creates, changes, marks or
// removes dice. The "lowest" die is the one with the smallest face, the first
// in row order among equals.
class DiceManager : public engine::SceneSingleton<DiceManager> {
public:
    engine::Template diceObj;  // carries Dice, its roller, drag handler, markers and effect
    int diceToRoll = 3;        // how many dice RollAllDiceAgain makes
    // How many dice the next BurnDice, ShockDice or ReduceDicesToOne acts on; set
    // by the caller just before, back to 0 when the call returns.
    int burnDiceCount = 0;
    int shockedDiceCount = 0;
    int chilledDiceCount = 0;
    bool isTestDice = false;  // the first frame fills the row with test dice

    // Runs before the battle set-up's first frame, which rolls the first dice.
    static constexpr int kExecutionOrder = -100;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // The dice in row order.
    std::vector<Dice*> GetDice() const;
    HorizontalLayoutManager* row() const;

    // `specificValue` 0 rolls at random.
    void RollDice(int count, int specificValue, Enhancer* enhancer);
    void RerollDice();
    void RerollLowestDice(Enhancer* enhancer, int diceValue);
    void RerollAllDice(Enhancer* enhancer);
    void RollAllDiceAgain();
    void DoubleLowestDiceValueAndHandleOverflow(Enhancer* enhancer);
    void SplitDiceValue(int value, Enhancer* enhancer);
    void FlipAllDice(Enhancer* enhancer);
    void ChangeAllEvenDiceToOdd(Enhancer* enhancer);
    std::vector<engine::Ref<Dice>> BurnDice();
    std::vector<engine::Ref<Dice>> ShockDice();
    std::vector<engine::Ref<Dice>> ReduceDicesToOne();
    void RemoveBurn(int burnsToRemove);
    void RemoveAllBurn();
    void RemoveOneBurnedDiceAndRerollToOne(Enhancer* enhancer);
    void RemoveOneShockedDice(Enhancer* enhancer);
    void RemoveAllDice(bool shrink);
    void RerollDiceWithValue(int valueToChange, int targetValue);
    void TestDices();

protected:
    void Start() override;

private:
    // A new die at the end of the row showing `face`; refused (with the warning)
    // outside 1..6.
    Dice* MakeDice(int face, Enhancer* enhancer);
    Dice* LowestDice() const;
    static int RandomFace();
    static void PlayRollSound();
    static void ClearSmoothOperator();

    mutable engine::Ref<HorizontalLayoutManager> row_;
};

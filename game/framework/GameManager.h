#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class World;
}

namespace game {

// The progress record that every scene shares: the piece flags p1 ... p19
// (pN is true while piece N of the current level is in the player's hands),
// the level counters and a row of fields that no part of the game reads.
// One per running game: created on first access, never reset, kept across
// every scene load. Nothing is saved between runs.
struct GameManager {
    // The single instance of this game, made with the defaults below on first use.
    static GameManager& Instance(eng::World& world);

    bool b_FirstTimeGame = false;
    bool b_IsFirstTime = false;
    bool b_ratingDialogShown = false;
    bool b_OneDirtDone = false, b_TwoDirtDone = false, b_ThreeDirtDone = false, b_FourDirtDone = false,
         b_FiveDirtDone = false, b_SixDirtDone = false, b_DirstCompleted = false;
    bool b_SecondTyreDone = false, b_ThirdTyreDone = false, b_FirstTyreDone = false, b_AllTyreDone = false;
    bool b_SoapFirstPos = false, b_SoapCompleted = false, b_SoapUpdateStopper = false;
    bool b_WaterShowerDone = false, b_WaterShowerFirst = false, b_WaterCompleted = false;
    bool b_TowelDone = false, b_TowelCompleted = false, b_ShinerDone = false, b_ShinerCompleted = false;
    bool b_CrackFirstDone = false, b_CrackSecondDone = false, b_AllCrackDone = false;
    // While true the two store links do nothing; nothing sets it.
    bool b_ExitDialogEnable = false;
    bool b_BtnEnabled = false;
    eng::Vec3 v_LastPosition, v_CurrentPosition;
    int i_TruckNo = 1;
    int i_TruckColorNo = 3;
    int i_SelectedCar = 1;
    int i_SelectedColor = 1;
    int i_SelectedSticker = 0, i_SelectedAddon = 0, i_SelectedLight = 0;
    int i_SelectedTyre = 1;
    int i_SelectedSmiley = 0, i_SelectedBg = 0;
    float f_StickerX = 0, f_StickerY = 0, f_SmileyX = 0, f_SmileyY = 0, f_AddonX = 0, f_AddonY = 0,
          f_SoapDummyValue = 0, f_ShowerDummyValue = 0;
    std::string s_DialogObjectName;
    bool p1 = false, p2 = false, p3 = false, p4 = false, p5 = false, p6 = false, p7 = false, p8 = false, p9 = false,
         p10 = false, p11 = false, p12 = false, p13 = false, p14 = false, p15 = false, p16 = false, p17 = false,
         p18 = false, p19 = false, p20 = false;
    int count = 0;
    int counter = 0;  // level 2: loads carried so far
    int counter1 = 0;
    int counter2 = 0;  // level 3: trucks called so far
    int b1 = 0;        // level 8: presses of the upper-side style buttons
    int c1 = 0;        // level 8: presses of the lower-side style buttons
    int selected = 1;
    bool isCarrotEnabled = false;
    // Held by id: an object destroyed since reads as empty (world.get gives nullptr).
    eng::ObjectId HandObject;
};

}  // namespace game

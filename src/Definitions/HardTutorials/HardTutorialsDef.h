/*
 * Data model for scripted tutorials: lines are kept by string key, and a line pairs an optional
 * start condition with an ordered list of steps. Steps and conditions are two separate polymorphic
 * families, held through shared pointers to abstract bases, with the concrete kind named by
 * "$type" in the data. The structs carry values and defaults and run nothing themselves. Links
 * between records are plain strings, so the types cannot tell whether a target exists. A new field
 * has to be added both as a member and in the field macro of its struct.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Camera/CameraZoomAndFollowProcessDef.h"
#include "Definitions/Common/CommonValues.h"
#include "Definitions/Common/DefMap.h"
#include "Definitions/Enums/Enums.h"
#include "Definitions/Rewards/RewardDefs.h"

namespace Definitions::HardTutorials {

// Declared outside Steps yet used there without qualification, which works because the nested
// namespace also searches this enclosing one. It has to stay above that namespace.
enum class TutorialPressEventType { Click = 0, PointerDown = 1 };

namespace Steps {

enum class TutorialSpeechPosition { Bottom = 0, Middle = 1, Top = 2 };

// Carries "$type". A bound id is the id under which a view or world object registers
// as a tutorial target.
struct TutorialStepBaseDef {
    // Being pure, the destructor makes the base abstract, so a plain step without a concrete kind
    // cannot be created. Being virtual, it also makes the type polymorphic, which lets code
    // holding a base pointer use dynamic_cast to find the concrete step.
    virtual ~TutorialStepBaseDef() = 0;
    bool SendAnalytics = false;
    // Stored separately from the step's position in TutorialLineDef::Steps, and nothing here keeps
    // the two equal. Steps left at the default all share index 0.
    int32_t StepIndex = 0;
    DRAVOLT_FIELDS(TutorialStepBaseDef, SendAnalytics, StepIndex)
};
// A pure virtual destructor still needs a body, because the destructor of each derived step calls
// it; without one the program would not link. Inline lets several source files include this
// definition.
inline TutorialStepBaseDef::~TutorialStepBaseDef() = default;

struct ShowTutorialSpeechStepDef : TutorialStepBaseDef {
    std::string SpeechLabelKey;
    // The member has the same name as its type, so the type is qualified with Steps::. With the
    // bare name, this declaration would change what the name means inside the struct, which GCC
    // rejects.
    Steps::TutorialSpeechPosition TutorialSpeechPosition = Steps::TutorialSpeechPosition::Bottom;
    bool NeedToWaitForClick = false;
    DRAVOLT_FIELDS_BASE(ShowTutorialSpeechStepDef, TutorialStepBaseDef, SpeechLabelKey, TutorialSpeechPosition,
                        NeedToWaitForClick)
};

// Adds no fields of its own, so the type is the whole instruction; SendAnalytics and StepIndex
// still come from the base.
struct HideTutorialSpeechStepDef : TutorialStepBaseDef {
    DRAVOLT_FIELDS_BASE(HideTutorialSpeechStepDef, TutorialStepBaseDef)
};

struct ClickButtonTutorialStepDef : TutorialStepBaseDef {
    std::string ButtonId;
    float PointerRotationZ = 0;
    TutorialPressEventType EventType = TutorialPressEventType::Click;
    // Starts at 1, while the other numeric fields here start at 0, so a step made with defaults
    // names one click rather than none.
    int32_t ClickCount = 1;
    bool ShowFade = false;
    bool FadeOutImmediate = false;
    DRAVOLT_FIELDS_BASE(ClickButtonTutorialStepDef, TutorialStepBaseDef, ButtonId, PointerRotationZ, EventType,
                        ClickCount, ShowFade, FadeOutImmediate)
};

struct HighlightElementTutorialStepDef : TutorialStepBaseDef {
    std::string ElementId;
    float NoSkipDurationSec = 0;
    bool NeedForTapToSkip = false;
    bool ShowPointer = false;
    float PointerRotationZ = 0;
    bool ShowFade = false;
    DRAVOLT_FIELDS_BASE(HighlightElementTutorialStepDef, TutorialStepBaseDef, ElementId, NoSkipDurationSec,
                        NeedForTapToSkip, ShowPointer, PointerRotationZ, ShowFade)
};

struct ShowFadeHighlightSelectedTutorialStepDef : TutorialStepBaseDef {
    // Takes a list where HighlightElementTutorialStepDef takes one id; the default is an empty
    // list, so readers must cope with no entries.
    std::vector<std::string> Selected;
    bool FadeInImmediate = false;
    DRAVOLT_FIELDS_BASE(ShowFadeHighlightSelectedTutorialStepDef, TutorialStepBaseDef, Selected, FadeInImmediate)
};

// Carries no ids, so it cannot single out one element among several that were highlighted
// together.
struct HideFadeHighlightSelectedTutorialStepDef : TutorialStepBaseDef {
    bool FadeOutImmediate = false;
    DRAVOLT_FIELDS_BASE(HideFadeHighlightSelectedTutorialStepDef, TutorialStepBaseDef, FadeOutImmediate)
};

struct WaitForEmptyClickTutorialStepDef : TutorialStepBaseDef {
    TutorialPressEventType EventType = TutorialPressEventType::Click;
    DRAVOLT_FIELDS_BASE(WaitForEmptyClickTutorialStepDef, TutorialStepBaseDef, EventType)
};

struct WaitForSecondsTutorialStepDef : TutorialStepBaseDef {
    // Fractions are allowed: 1.5 means 1500 ms. A signed 32-bit millisecond count ends at
    // 2,147,483,647, which is about 2,147,483 seconds.
    float Seconds = 0;
    DRAVOLT_FIELDS_BASE(WaitForSecondsTutorialStepDef, TutorialStepBaseDef, Seconds)
};

struct WorldSpaceInteractiveClickTutorialStepDef : TutorialStepBaseDef {
    std::string InteractiveId;
    float PointerRotationZ = 0;
    DRAVOLT_FIELDS_BASE(WorldSpaceInteractiveClickTutorialStepDef, TutorialStepBaseDef, InteractiveId, PointerRotationZ)
};

// Holds no point id, so which point is meant has to be settled at run time.
struct ClickOnLastOpenedMiningPointTutorialStepDef : TutorialStepBaseDef {
    float PointerRotationZ = 0;
    float ZoomTime = 0;
    // Keeps "no distance given" apart from a distance of 0, which DistanceToPoint alone could not
    // do because 0 is its default. The two camera zoom steps below declare the same trio
    // separately, so a change here has to be repeated there.
    bool UseDistanceToPoint = false;
    float DistanceToPoint = 0;
    DRAVOLT_FIELDS_BASE(ClickOnLastOpenedMiningPointTutorialStepDef, TutorialStepBaseDef, PointerRotationZ, ZoomTime,
                        UseDistanceToPoint, DistanceToPoint)
};

struct CameraZoomToTransformTutorialStepDef : TutorialStepBaseDef {
    std::string TargetTransformId;
    float ZoomTime = 0;
    bool UseDistanceToPoint = false;
    float DistanceToPoint = 0;
    DRAVOLT_FIELDS_BASE(CameraZoomToTransformTutorialStepDef, TutorialStepBaseDef, TargetTransformId, ZoomTime,
                        UseDistanceToPoint, DistanceToPoint)
};

struct CameraZoomToWorldPositionTutorialStepDef : TutorialStepBaseDef {
    Common::Vector3Def WorldPosition;
    float ZoomTime = 0;
    bool UseDistanceToPoint = false;
    float DistanceToPoint = 0;
    DRAVOLT_FIELDS_BASE(CameraZoomToWorldPositionTutorialStepDef, TutorialStepBaseDef, WorldPosition, ZoomTime,
                        UseDistanceToPoint, DistanceToPoint)
};

struct CameraZoomAndFollowTutorialStepDef : TutorialStepBaseDef {
    // Held by value, so it is present in each such step and needs no null check, unlike the Reward
    // pointer further down.
    Camera::CameraZoomAndFollowProcessDef ZoomAndFollow;
    bool WaitForCompletion = false;
    DRAVOLT_FIELDS_BASE(CameraZoomAndFollowTutorialStepDef, TutorialStepBaseDef, ZoomAndFollow, WaitForCompletion)
};

struct ShowMiningPointDialogTutorialStepDef : TutorialStepBaseDef {
    std::string MiningPointId;
    DRAVOLT_FIELDS_BASE(ShowMiningPointDialogTutorialStepDef, TutorialStepBaseDef, MiningPointId)
};

struct CloseTopDialogTutorialStepDef : TutorialStepBaseDef {
    DRAVOLT_FIELDS_BASE(CloseTopDialogTutorialStepDef, TutorialStepBaseDef)
};

struct CloseAllDialogsTutorialStepDef : TutorialStepBaseDef {
    DRAVOLT_FIELDS_BASE(CloseAllDialogsTutorialStepDef, TutorialStepBaseDef)
};

struct CloseAllMainMenuDialogsTutorialStepDef : TutorialStepBaseDef {
    DRAVOLT_FIELDS_BASE(CloseAllMainMenuDialogsTutorialStepDef, TutorialStepBaseDef)
};

struct UnlockUiTutorialStepDef : TutorialStepBaseDef {
    // The default None names no element; the real tags run from 1 to 5.
    Enums::LockedUiTags UiToUnlock = Enums::LockedUiTags::None;
    DRAVOLT_FIELDS_BASE(UnlockUiTutorialStepDef, TutorialStepBaseDef, UiToUnlock)
};

struct SetCurrencyTutorialStepDef : TutorialStepBaseDef {
    std::string CurrencyId;
    // A double holds whole numbers exactly up to 9,007,199,254,740,992 (2 to the 53rd); above
    // that, neighbouring amounts start to merge.
    double Amount = 0;
    DRAVOLT_FIELDS_BASE(SetCurrencyTutorialStepDef, TutorialStepBaseDef, CurrencyId, Amount)
};

struct SetProductionResourceTutorialStepDef : TutorialStepBaseDef {
    std::string ResourceId;
    double Amount = 0;
    DRAVOLT_FIELDS_BASE(SetProductionResourceTutorialStepDef, TutorialStepBaseDef, ResourceId, Amount)
};

// Has the same fields as SetProductionResourceTutorialStepDef, so the type alone separates adding
// from setting.
struct AddProductionResourceTutorialStepDef : TutorialStepBaseDef {
    std::string ResourceId;
    double Amount = 0;
    DRAVOLT_FIELDS_BASE(AddProductionResourceTutorialStepDef, TutorialStepBaseDef, ResourceId, Amount)
};

struct GenerateTutorialCleaningPointTutorialStepDef : TutorialStepBaseDef {
    // Null until a reward is assigned, so check it before use. Copying the step copies the
    // pointer, and both copies then share one reward object.
    std::shared_ptr<Rewards::IRewardDef> Reward;
    float Time = 0;
    DRAVOLT_FIELDS_BASE(GenerateTutorialCleaningPointTutorialStepDef, TutorialStepBaseDef, Reward, Time)
};

struct SetVipOfferPriceFreeTutorialStepDef : TutorialStepBaseDef {
    DRAVOLT_FIELDS_BASE(SetVipOfferPriceFreeTutorialStepDef, TutorialStepBaseDef)
};

struct WaitForMiningPointStatsBoosterActivatedTutorialStepDef : TutorialStepBaseDef {
    DRAVOLT_FIELDS_BASE(WaitForMiningPointStatsBoosterActivatedTutorialStepDef, TutorialStepBaseDef)
};

struct SavePointTutorialStepDef : TutorialStepBaseDef {
    std::string PointId;
    // Independent of TutorialLineId: the id can be filled while this is false, or empty while this
    // is true.
    bool UseAnotherLineId = false;
    std::string TutorialLineId;
    DRAVOLT_FIELDS_BASE(SavePointTutorialStepDef, TutorialStepBaseDef, PointId, UseAnotherLineId, TutorialLineId)
};

// Has a point id but no line id, unlike SavePointTutorialStepDef, which can name another line.
struct LoadPointTutorialStepDef : TutorialStepBaseDef {
    std::string PointId;
    DRAVOLT_FIELDS_BASE(LoadPointTutorialStepDef, TutorialStepBaseDef, PointId)
};

struct SendTutorialFinishAnalyticsTutorialStepDef : TutorialStepBaseDef {
    DRAVOLT_FIELDS_BASE(SendTutorialFinishAnalyticsTutorialStepDef, TutorialStepBaseDef)
};

} // namespace Steps

namespace Conditions {

enum class LogicOperatorType { And = 0, Or = 1 };

// Carries "$type".
struct ITutorialConditionDef {
    // Makes the base abstract, as in the step family. This base has no fields, which is why the
    // conditions use DRAVOLT_FIELDS and not the variant that names a base.
    virtual ~ITutorialConditionDef() = 0;
};
inline ITutorialConditionDef::~ITutorialConditionDef() = default;

struct TutorialConditionAggregatorDef : ITutorialConditionDef {
    LogicOperatorType LogicOperator = LogicOperatorType::And;
    // Entries may themselves be aggregators, which gives nested logic: "rank 5 and (A or B)" is an
    // And holding a rank condition and an inner Or with two entries. The list may be empty, where
    // plain logic gives true for And and false for Or.
    std::vector<std::shared_ptr<ITutorialConditionDef>> Conditions;
    DRAVOLT_FIELDS(TutorialConditionAggregatorDef, LogicOperator, Conditions)
};

// Carries the same int32_t Rank as RankReachedGameEventTriggerDef, but the two bases are
// unrelated, so neither can stand in for the other.
struct RankEqualsOrHigherTutorialConditionDef : ITutorialConditionDef {
    int32_t Rank = 0;
    DRAVOLT_FIELDS(RankEqualsOrHigherTutorialConditionDef, Rank)
};

struct IsRankUpgradeAvailableConditionDef : ITutorialConditionDef {
    DRAVOLT_FIELDS(IsRankUpgradeAvailableConditionDef)
};

struct IsEnoughMoneyToBuildMiningPointTutorialConditionDef : ITutorialConditionDef {
    std::string MiningPointId;
    DRAVOLT_FIELDS(IsEnoughMoneyToBuildMiningPointTutorialConditionDef, MiningPointId)
};

struct IsUpgradeUnlockedTutorialConditionDef : ITutorialConditionDef {
    std::string UpgradeId;
    DRAVOLT_FIELDS(IsUpgradeUnlockedTutorialConditionDef, UpgradeId)
};

struct HasBoosterTutorialConditionDef : ITutorialConditionDef {
    std::string BoosterId;
    DRAVOLT_FIELDS(HasBoosterTutorialConditionDef, BoosterId)
};

struct AnyManagerCanBeUnlockedConditionDef : ITutorialConditionDef {
    DRAVOLT_FIELDS(AnyManagerCanBeUnlockedConditionDef)
};

struct DoubleProductionIsUnlockedTutorialConditionDef : ITutorialConditionDef {
    DRAVOLT_FIELDS(DoubleProductionIsUnlockedTutorialConditionDef)
};

struct VipOfferIsActiveTutorialConditionDef : ITutorialConditionDef {
    std::string VipOfferId;
    DRAVOLT_FIELDS(VipOfferIsActiveTutorialConditionDef, VipOfferId)
};

struct TutorialLineIsNotCompletedTutorialConditionDef : ITutorialConditionDef {
    // Not read by the game.
    std::string LineGroup;
    // Identifies the line by itself, since LineGroup is not read; changing the group alone has no
    // effect in the game.
    std::string Line;
    DRAVOLT_FIELDS(TutorialLineIsNotCompletedTutorialConditionDef, LineGroup, Line)
};

struct TimePassedSinceTutorialFinishedTutorialConditionDef : ITutorialConditionDef {
    // A line id.
    std::string TutorialId;
    // Whole seconds: one day is 86400. Turned into milliseconds, 25 days would be 2,160,000,000,
    // which no longer fits a signed 32-bit integer.
    int32_t MinTimeIntervalSeconds = 0;
    DRAVOLT_FIELDS(TimePassedSinceTutorialFinishedTutorialConditionDef, TutorialId, MinTimeIntervalSeconds)
};

struct TutorialScopeHasBindObjectTutorialConditionDef : ITutorialConditionDef {
    std::string ObjectId;
    DRAVOLT_FIELDS(TutorialScopeHasBindObjectTutorialConditionDef, ObjectId)
};

} // namespace Conditions

struct TutorialLineGroupDef {
    // Strings rather than line objects; the vector keeps their order and does not remove
    // duplicates.
    std::vector<std::string> Lines;
    DRAVOLT_FIELDS(TutorialLineGroupDef, Lines)
};

struct TutorialLineDef {
    // Set per line, and nothing in these types limits it to a single line.
    bool IsMainTutorial = false;
    std::string AnalyticsPrefix;
    // None: the line may always start.
    std::shared_ptr<::Definitions::HardTutorials::Conditions::ITutorialConditionDef> Condition;
    // Base pointers let one ordered list mix step kinds; the abstract base could not be stored by
    // value. The path from the global namespace keeps the type clear of this member, which shares
    // its name with the Steps namespace.
    std::vector<std::shared_ptr<::Definitions::HardTutorials::Steps::TutorialStepBaseDef>> Steps;
    DRAVOLT_FIELDS(TutorialLineDef, IsMainTutorial, AnalyticsPrefix, Condition, Steps)
};

struct HardTutorialsDef {
    DefMap<std::string, TutorialLineGroupDef> LinesGroup;
    // Separate from LinesGroup, so a line can exist without being listed in a group.
    DefMap<std::string, TutorialLineDef> Lines;
    DRAVOLT_FIELDS(HardTutorialsDef, LinesGroup, Lines)
};

} // namespace Definitions::HardTutorials

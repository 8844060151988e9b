// The run object: the style's state is there from the run's start.
#include "core/run.h"
#include "test_style.h"

#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

using namespace core;

namespace {

// A base that several styles' states share, as the shared tier's is.
struct SharedState : StyleState {};

// Sits two steps below StyleState, so a lookup can be tried by its own type, by its direct base
// and by the root.
struct CountingState final : SharedState {
    int cells = 0;
};

struct OtherState final : StyleState {};
// A sibling of SharedState: it shares the root with the run's state but is no base of it.
struct OtherSharedState : StyleState {};

// Differs from TestStyle in make_state, which hands each run a new CountingState.
class StatefulStyle final : public Style {
public:
    const StyleSettings& settings() const override { return core_test::test_settings(); }
    std::unique_ptr<StyleState> make_state() const override { return std::make_unique<CountingState>(); }
    const CellPlan& plan() const override { return core_test::test_plan(); }
    const CellPieces& pieces() const override { return core_test::recording_pieces(); }
};

TEST(StyleState, MadeWithTheRunBeforeAnyCellAndOnePerRun)
{
    StatefulStyle style;
    std::ostringstream out, err;
    core::Run run(style, Environment{".", [] { return 0u; }, &out, &err});
    // The state is there although no cell has been started. It is taken by reference, so the write
    // below changes the run's own object.
    CountingState& state = run.state<CountingState>();
    EXPECT_EQ(state.cells, 0);
    state.cells = 2;
    EXPECT_EQ(&run.state<CountingState>(), &state);
    EXPECT_EQ(state.cells, 2);
    // The same style object serves both runs, so a count of 0 here shows that the state belongs to
    // the run and not to the style.
    core::Run other(style, Environment{".", [] { return 0u; }, &out, &err});
    EXPECT_EQ(other.state<CountingState>().cells, 0);
}

TEST(StyleState, AskedAsAnotherTypeThrowsAndAsABaseGivesTheSameObject)
{
    StatefulStyle style;
    std::ostringstream out, err;
    core::Run run(style, Environment{".", [] { return 0u; }, &out, &err});
    // A type that the state object does not have is refused with an exception, even when it
    // derives from StyleState.
    EXPECT_THROW(run.state<OtherState>(), std::bad_cast);
    EXPECT_THROW(run.state<OtherSharedState>(), std::bad_cast);
    EXPECT_EQ(&run.state<StyleState>(), &run.state<CountingState>());
    EXPECT_EQ(&run.state<SharedState>(), &run.state<CountingState>());
}

} // namespace

/*
 * Keeps one process-wide answerer in a function-local static; TestBoxes and RealBoxes each swap in
 * their own and save the one they replaced, putting it back when they go, so nested ones must end
 * in reverse order.
 */
#include "platform/app/TestBoxes.h"

#include <utility>

namespace ordalo {
namespace {

BoxAnswerer& answerer()
{
    static BoxAnswerer current;
    return current;
}

} // namespace

const BoxAnswerer& TestBoxAnswerer()
{
    return answerer();
}

} // namespace ordalo

TestBoxes::TestBoxes(std::initializer_list<int> answers)
    : Answers(answers)
    , m_previous(ordalo::answerer())
{
    // The answerer captures this, so it must not outlive the TestBoxes; the destructor puts the
    // previous one back first.
    ordalo::answerer() = [this](const ShownBox& box) {
        Shown.push_back(box);
        if (Answers.empty())
            return 1;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    };
}

TestBoxes::~TestBoxes()
{
    ordalo::answerer() = std::move(m_previous);
}

RealBoxes::RealBoxes()
    : m_previous(std::exchange(ordalo::answerer(), nullptr))
{
}

RealBoxes::~RealBoxes()
{
    ordalo::answerer() = std::move(m_previous);
}

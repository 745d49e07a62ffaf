#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/kxmaker.h"

namespace {

class Shape {
public:
    virtual ~Shape() = default;
    virtual std::string Name(void) const = 0;
};

class Square : public Shape {
public:
    explicit Square(std::string &label) : label(label) { label += " seen"; }
    std::string Name(void) const override { return "square " + label; }
    std::string &label;
};

class Circle : public Shape {
public:
    std::string Name(void) const override { return "circle"; }
};

Shape *MakeSquare(std::string &label)
{
    return new Square(label);
}

Shape *MakeCircle(std::string &)
{
    return new Circle;
}

// A maker is initialised as a constant, so it is empty, and usable, before any static
// constructor runs.
static_assert(!KxMaker<Shape, std::string &>().IsRegistered(), "a maker starts empty at compile time");
KxMaker<Shape, std::string &> shapeMaker;

// No maker, no object; a registered maker makes every object, with the arguments passed
// through as they are (here a reference it writes to); a later registration replaces it,
// and registering null goes back to no object.
TEST(KxMaker, MakesThroughTheRegisteredFunctionOnly)
{
    std::string label = "a";
    EXPECT_FALSE(shapeMaker.IsRegistered());
    EXPECT_EQ(nullptr, shapeMaker.Make(label));
    EXPECT_EQ("a", label);

    shapeMaker.Register(MakeSquare);
    EXPECT_TRUE(shapeMaker.IsRegistered());
    std::unique_ptr<Shape> first(shapeMaker.Make(label));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("square a seen", first->Name());
    EXPECT_EQ("a seen", label);

    shapeMaker.Register(MakeCircle);
    std::unique_ptr<Shape> second(shapeMaker.Make(label));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("circle", second->Name());

    shapeMaker.Register(nullptr);
    EXPECT_FALSE(shapeMaker.IsRegistered());
    EXPECT_EQ(nullptr, shapeMaker.Make(label));
}

}  // namespace

#include "box2d_scene.h"

#include <vector>

namespace KornbelBench {

namespace {

// Box2D's recommended solver iterations.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Kornbel's soft discs overlap under load; while settling, extra position
// iterations let Box2D push the overlaps out in a few seconds.
constexpr int kSettleSteps = 3000;  // 15 simulated seconds
constexpr int kSettlePositionIterations = 30;

// Kornbel's friction coefficients, disc on disc 10 and disc on wall 1, come
// out of Box2D's geometric-mean mixing with these two values.
constexpr float kDiscFriction = 10;
constexpr float kWallFriction = 0.1f;

// Rigid discs stack higher than Kornbel's soft ones, so Box2D's top wall
// stands this far above the floor, out of reach of every pile.
constexpr double kBox2DBoxHeight = 250;

b2Vec2 Point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

void AddWalls(b2World& world, const Box& box) {
    const b2BodyDef ground_def;
    b2Body* ground = world.CreateBody(&ground_def);
    const double top = box.Bottom() + kBox2DBoxHeight;
    const b2Vec2 corners[4] = {Point(box.Left(), box.Bottom()), Point(box.Right(), box.Bottom()),
                               Point(box.Right(), top), Point(box.Left(), top)};
    for (int k = 0; k < 4; ++k) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[k], corners[(k + 1) % 4]);
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.friction = kWallFriction;
        ground->CreateFixture(&fixture);
    }
}

b2Body* AddDisc(b2World& world, const Kornbel::Element& disc) {
    b2BodyDef body_def;
    body_def.type = b2_dynamicBody;
    body_def.position = Point(disc.x, disc.y);
    body_def.angle = static_cast<float>(disc.theta);
    b2Body* body = world.CreateBody(&body_def);

    b2CircleShape circle;
    circle.m_radius = static_cast<float>(disc.r);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = static_cast<float>(disc.m / (b2_pi * disc.r * disc.r));  // Kornbel's mass
    fixture.friction = kDiscFriction;
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

Box2DScene::Box2DScene(const Kornbel::ElementStore& scene, const Box& box,
                       bool continuous_collision)
    : world_(b2Vec2(0, static_cast<float>(-kGravity))) {
    world_.SetAllowSleeping(false);
    world_.SetContinuousPhysics(continuous_collision);
    AddWalls(world_, box);

    const Kornbel::Element* elements = scene.elements();
    std::vector<b2Body*> bodies(scene.pe_n(), nullptr);
    for (int i = 0; i < scene.pe_n(); ++i) {
        if (elements[i].exists) bodies[i] = AddDisc(world_, elements[i]);
    }
    Settle();

    // Bonds join the pile once Box2D has pushed its overlaps out, as rods
    // that keep the two centres where they now are; the pair still collides.
    for (int g = scene.glue_start(); g < scene.bomb_start(); ++g) {
        const Kornbel::Element& glue = elements[g];
        if (!glue.exists) continue;
        b2Body* a = bodies[glue.glue_a];
        b2Body* b = bodies[glue.glue_b];
        b2DistanceJointDef joint;
        joint.Initialize(a, b, a->GetPosition(), b->GetPosition());
        joint.minLength = joint.length;
        joint.maxLength = joint.length;
        joint.collideConnected = true;
        world_.CreateJoint(&joint);
    }
    if (world_.GetJointCount() > 0) Settle();
}

void Box2DScene::Settle() {
    for (int s = 0; s < kSettleSteps; ++s) {
        world_.Step(static_cast<float>(kTimeStep), kVelocityIterations, kSettlePositionIterations);
    }
}

void Box2DScene::Step() {
    world_.Step(static_cast<float>(kTimeStep), kVelocityIterations, kPositionIterations);
}

int Box2DScene::TouchingContacts() {
    int touching = 0;
    for (const b2Contact* c = world_.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (c->IsTouching()) ++touching;
    }
    return touching;
}

}  // namespace KornbelBench

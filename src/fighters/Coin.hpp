#pragma once

#include "engine/Instance.hpp"

// A coin flying from a coins text, or a shell casing a gun throws out: both fall, spin and bounce on their
// floor line until they have bounced enough or faded.
class Coin : public eng::Object<Coin> {
  public:
    int coin = 1;  // 0: a shell casing
    double ground = 0;
    int bounces = 0;
    int maxBounces = 2;
    int soundPlay = 0;

    void onCreate() override;
    void onStep() override;
    void onDraw() override;

  private:
    void bounce();
};

// The fan of coins that flies from a credited coins text: up to ten, none in performance mode. Crediting
// is the caller's.
void CoinsBurst(double x, double y, double amount);
// The coins an enemy drops, raised by the heroes' "propCoinDrop" buff: a coins text that credits them as it
// ends.
void DropPopCoins(double x, double y, double amount);

#pragma once

// Adds the amount, floored to a whole number, to the coin balance and writes it at once.
void CoinsChange(double amount);

#pragma once

#include <string>

class TfrmLogin;
class TfrmOrdalo;
class TRealDBGrid;

namespace ordalo::test {

// Steps of the pharmacist's day that the road test and the README's picture
// share, each made with the real widgets' input and returning once the
// window has handled it.

// Types the stand-in site's user ID and password and presses 로그인.
void signIn(TfrmLogin& login);

// Opens the offers of a product of a catalogue list with a double click.
void openOffers(TRealDBGrid& list, int row);

// Makes an offer of the offer list current, waits for its details to show,
// types the quantity and presses the add button.
void addOffer(TfrmOrdalo& form, int offer, const std::string& quantity);

} // namespace ordalo::test

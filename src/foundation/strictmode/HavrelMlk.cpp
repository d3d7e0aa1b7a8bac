#include <havrel/HavrelMlk.h>

#include <qex/QexEnv.h>

// Each answer is computed under the thread-safe initialisation of its static.
bool HavrelMlk::Activated419() {
    static const bool activated = QexGetEnv("NOmlkHavrel") == nullptr;
    return activated;
}

bool HavrelMlk::Activated420() {
    static const bool activated = QexGetEnv("NOmlkHavrel") == nullptr;
    return activated;
}

#pragma once
// The first row of the friends and the talks lists: the title picture with the number of unlocked
// heroines ("友だち(%d人)"). Stateless; the row it makes belongs to the list it is added to.

namespace engine {
class Widget;
}

class ListTitleRow {
public:
    // An autoreleased row anchored at its top left, sized like its picture.
    static engine::Widget* create();
};

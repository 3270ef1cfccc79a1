/*
 * Turns each request into a named method call on the activity class and keeps no list of
 * notifications, so the caller must remember the ids.
 */
#include "bridges/LocalNotification.h"

#include "bridges/ActivityBridge.h"

void LocalNotification::show(const std::string& message, int delaySeconds, int id) {
    // The braces follow the signature's order: the text, then the delay and the id as the two ints
    // (II).
    ActivityBridge::callVoid(ActivityBridge::kActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V",
                             {message, delaySeconds, id});
}

void LocalNotification::cancel(int id) {
    ActivityBridge::callVoid(ActivityBridge::kActivityClass, "cancelLocalNotification", "(I)V", {id});
}

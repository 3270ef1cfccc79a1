#pragma once
// Local notifications handed to the app's activity ("showLocalNotification", "cancelLocalNotification").
// Does nothing when the activity lacks the method; on the desktop the activity logs and records them.

#include <string>

class LocalNotification {
public:
    static void show(const std::string& message, int delaySeconds, int id);
    static void cancel(int id);
};

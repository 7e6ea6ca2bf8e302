# Values the app is built with. They reach the code through a generated header and are never
# logged or traced.
set(TIDYHOUSE_ACTIVITY_CLASS "org/tidyhouse/app/AppActivity" CACHE STRING "JNI class path of the Java activity")

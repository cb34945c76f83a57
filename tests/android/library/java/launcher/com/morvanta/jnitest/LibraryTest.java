package com.morvanta.jnitest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

// Loads the real library the way an Android app meets it: the activity's classes come from
// an app class loader, and the system class loader (which a native thread attached by the
// library sees) knows only this launcher. Then runs the checks of both class sets.
// Arguments: appClasses bareClasses libraryCopy assetsDir dataDir orderly|exit
// ("exit": the process exits with the game still running, no orderly end).
public final class LibraryTest {
    private LibraryTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 6) {
            System.out.println(
                "usage: LibraryTest appClasses bareClasses libraryCopy assets data orderly|exit");
            System.exit(2);
        }
        int failures = (Integer) loader(args[0])
                           .loadClass("com.morvanta.game.LibraryChecks")
                           .getMethod("run", String.class, String.class, boolean.class)
                           .invoke(null, args[3], args[4], args[5].equals("orderly"));
        failures += (Integer) loader(args[1])
                        .loadClass("com.morvanta.game.MissingClassChecks")
                        .getMethod("run", String.class)
                        .invoke(null, args[2]);
        System.out.println(failures == 0 ? "all checks passed" : failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static URLClassLoader loader(String folder) throws Exception {
        URL[] urls = {new File(folder).toURI().toURL()};
        return new URLClassLoader(urls, LibraryTest.class.getClassLoader());
    }
}

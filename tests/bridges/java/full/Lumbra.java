package jp.orvel.Lumbra;

// The tests' stand-in for the cross-promotion client's Java class.
public class Lumbra {
    public static String getVersionNo() { return "2.3.1"; }
    public static String getUniqueId() { return "uuid-テスト-😀"; }
}

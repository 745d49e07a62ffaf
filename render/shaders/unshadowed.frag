// No shadow maps, fragment stage: every fragment is lit.
float KxShadowCoefficient()
{
    return 1.0;
}
